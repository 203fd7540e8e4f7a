// Sections: the runner | banner view | full-screen adverts | the SDK (consent,
// start-up, loads, delivery).
#include "ads/sdk/simulated_ads_sdk.h"

#include <algorithm>
#include <cstdio>

#include "ads/sdk/house_ad_overlay.h"
#include "ads/sdk/house_banner_strip.h"
#include "ads/sdk/simulated_ad_network.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace corridors {

namespace adsdk {

namespace {

// ---- the runner -------------------------------------------------------------

// Hands out the SDK's queue once per frame, in the routine phase.
class SdkRunner : public eng::ComponentT<SdkRunner> {
 public:
  // Weak, so the runner does not keep the SDK alive. ensureObjects() sets it just after adding the
  // component; run() first reads it a frame later.
  std::weak_ptr<SimulatedAdsSdk> sdk;
  // On creation: the pumping routine, for as long as the overlay object lives.
  void awake() override { startRoutine(run()); }

 private:
  // Pumps at most once a frame, and only in frames with something due; until then a
  // still game may sleep, up to the network's next reply.
  eng::Routine run() {
    auto due = [this] {
      auto s = sdk.lock();
      if (!s) return false;
      const double at = s->nextWork();
      if (at <= eng::time().time + 1e-9) return true;
      eng::Engine::get().wakeBy(at);
      return false;
    };
    for (;;) {
      // This wait enforces the limit of one pump a frame: entries queued for a later frame keep
      // due() true, and without it the loop would go round again at once.
      co_await eng::NextFrame{};
      co_await eng::WaitUntil(due);
      // The locked pointer holds the SDK for the whole pump, even if a handler drops the last
      // other reference.
      if (auto s = sdk.lock()) s->pump();
    }
  }
};

double now() { return eng::time().time; }

LoadAdError noConsentError() {
  return LoadAdError{{kErrorInvalidRequest, "house-ads", "Adverts may not be requested without the player's consent."},
                     {}};
}

// ---- banner view ------------------------------------------------------------

class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::weak_ptr<SimulatedAdsSdk> sdk, std::string unit, AdSize size, AdPosition position)
      : sdk_(std::move(sdk)), unit_(std::move(unit)), size_(size), position_(position) {}

  void loadAd(const AdRequest& request) override {
    auto sdk = sdk_.lock();
    if (!sdk || destroyed_) return;
    state_ = AdState::Loading;
    // Every load takes a new number and its reply must still match. After two quick loads serial_
    // is 2, so the reply carrying 1 is dropped and only the second reaches finishLoad().
    const int serial = ++serial_;
    std::weak_ptr<SimBanner> weak = weak_from_this();
    auto onReply = [weak, serial](const AdLoadReply& reply) {
      // Besides checking that the view still exists, the locked pointer keeps it alive through all
      // the events finishLoad() raises.
      auto self = weak.lock();
      if (!self || self->destroyed_ || serial != self->serial_) return;  // replaced by a newer load
      self->finishLoad(reply);
    };
    if (!sdk->canRequestAds()) {
      AdLoadReply refused;
      refused.error = noConsentError();
      // The refusal goes through the queue like a real reply, so onLoadFailed comes after loadAd()
      // has returned and a newer load can still supersede it.
      sdk->post([onReply, refused] { onReply(refused); });
      return;
    }
    sdk->requestLoad(AdKind::Banner, unit_, request, onReply);
  }

  void destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    state_ = AdState::None;
    if (auto sdk = sdk_.lock())
      if (HouseBannerStrip* strip = sdk->bannerStrip()) strip->hide(this);
  }

  std::optional<ResponseInfo> responseInfo() const override { return response_; }
  AdState state() const override { return state_; }

 private:
  // Runs from the SDK's queue with the reply to the newest load. A failure also takes down the
  // strip this view had up from an earlier load. On success the strip is up before onLoaded, so a
  // handler that calls destroy() hides it again and the remaining events are skipped.
  void finishLoad(const AdLoadReply& reply) {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    // May be null when the engine's objects are gone; the events are raised all the same.
    HouseBannerStrip* strip = sdk->bannerStrip();
    if (reply.error) {
      state_ = AdState::Failed;
      response_ = reply.error->response;
      if (strip) strip->hide(this);
      onLoadFailed.raise(*reply.error);
      return;
    }
    state_ = AdState::Loaded;
    response_ = reply.response;
    std::weak_ptr<SimBanner> weak = weak_from_this();
    if (strip)
      strip->show(this, size_, position_, [weak] {
        if (auto self = weak.lock(); self && !self->destroyed_) self->onClicked.raise();
      });
    onLoaded.raise();
    if (destroyed_) return;  // a handler may have destroyed the view
    onImpression.raise();
    if (!destroyed_) onPaid.raise(reply.value);
  }

  std::weak_ptr<SimulatedAdsSdk> sdk_;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  AdState state_ = AdState::None;
  bool destroyed_ = false;
  int serial_ = 0;
  std::optional<ResponseInfo> response_;
};

// ---- full-screen adverts ----------------------------------------------------

template <class Base>
class SimFullScreen : public Base, public std::enable_shared_from_this<SimFullScreen<Base>> {
 public:
  // Runs when the load reply is handed out, so the advert's lifetime counts from then and not from
  // the request.
  SimFullScreen(std::weak_ptr<SimulatedAdsSdk> sdk, const AdLoadReply& reply)
      : sdk_(std::move(sdk)),
        response_(reply.response),
        value_(reply.value),
        reward_(reply.reward),
        expiresAt_(now() + reply.lifetimeSeconds) {}

  bool canShowAd() const override { return !destroyed_ && state_ == Phase::Ready && now() < expiresAt_; }
  // A show in progress plays on until the player closes it; the advert raises nothing more.
  void destroy() override { destroyed_ = true; }
  std::optional<ResponseInfo> responseInfo() const override { return response_; }
  bool showing() const override { return state_ == Phase::Showing; }

 protected:
  // Moves one way only: opened() sets Showing, the overlay's close callback sets Shown. An advert
  // can therefore be shown once, and a new load is needed for the next.
  enum class Phase { Ready, Showing, Shown };

  // Why this advert cannot be shown now, if it cannot.
  std::optional<AdError> showProblem(SimulatedAdsSdk& sdk) const {
    auto err = [](int code, const char* message) { return AdError{code, "house-ads", message}; };
    // The advert's own state is checked before the overlay is asked for, since overlay() may
    // create the engine objects; a used or expired advert never gets that far.
    if (destroyed_) return err(kErrorDestroyed, "The advert was destroyed.");
    if (state_ != Phase::Ready) return err(kErrorAlreadyShown, "The advert has already been shown.");
    if (now() >= expiresAt_) return err(kErrorExpired, "The advert has expired.");
    HouseAdOverlay* overlay = sdk.overlay();
    if (!overlay) return err(kErrorInternal, "The advert cannot be shown here.");
    if (overlay->screen() != HouseAdOverlay::Screen::None)
      return err(kErrorAnotherAdShowing, "Another full-screen advert or form is showing.");
    return std::nullopt;
  }

  // Queues an event; a destroyed advert raises nothing. Keeps the advert alive until then.
  void raiseLater(std::function<void(SimFullScreen&)> f) {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    auto self = this->shared_from_this();
    sdk->post([self, f] {
      // destroyed_ is tested when the queue runs, not when the event is queued, so destroy() also
      // silences events already waiting.
      if (!self->destroyed_) f(*self);
    });
  }

  // Leaves state_ alone: an advert refused because another screen was up stays Ready and can be
  // shown later, until it expires.
  void failToOpen(const AdError& e) {
    raiseLater([e](SimFullScreen& s) { s.onFailedToOpen.raise(e); });
  }
  void opened() {
    // The state changes at once, so showing() is true before onOpened is raised from the queue.
    // The three events share one queue entry, which keeps a click or a close from coming between
    // them.
    state_ = Phase::Showing;
    AdValue v = value_;
    raiseLater([v](SimFullScreen& s) {
      s.onOpened.raise();
      if (!s.destroyed_) s.onImpression.raise();
      if (!s.destroyed_) s.onPaid.raise(v);
    });
  }
  std::function<void()> clickedHandler() {
    // A strong reference on purpose: the handler given to the overlay keeps the advert alive while
    // it is held, even if the game has let go of its own pointer.
    auto self = this->shared_from_this();
    return [self] { self->raiseLater([](SimFullScreen& s) { s.onClicked.raise(); }); };
  }
  std::function<void()> closedHandler() {
    auto self = this->shared_from_this();
    return [self] {
      // Set straight away, so by the time onClosed is raised showing() is already false and a
      // handler may open another advert if the overlay is free.
      self->state_ = Phase::Shown;
      self->raiseLater([](SimFullScreen& s) { s.onClosed.raise(); });
    };
  }

  std::weak_ptr<SimulatedAdsSdk> sdk_;
  std::optional<ResponseInfo> response_;
  AdValue value_;
  Reward reward_;
  double expiresAt_;
  Phase state_ = Phase::Ready;
  bool destroyed_ = false;
};

class SimInterstitial : public SimFullScreen<InterstitialAd> {
 public:
  using SimFullScreen::SimFullScreen;
  void show() override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    if (auto problem = showProblem(*sdk)) return failToOpen(*problem);
    // The overlay has the last word. opened() runs only once it has accepted, so a refusal here
    // raises onFailedToOpen alone and leaves the advert unused.
    if (!sdk->overlay()->showInterstitial(clickedHandler(), closedHandler()))
      return failToOpen(AdError{kErrorAnotherAdShowing, "house-ads", "Another full-screen advert or form is showing."});
    opened();
  }
};

class SimRewarded : public SimFullScreen<RewardedAd> {
 public:
  using SimFullScreen::SimFullScreen;
  void show(std::function<void(const Reward&)> earned) override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    if (auto problem = showProblem(*sdk)) return failToOpen(*problem);
    // The reward goes to the player who watched, even if the advert is destroyed meanwhile.
    std::weak_ptr<SimulatedAdsSdk> weakSdk = sdk_;
    Reward reward = reward_;
    // Posts to the SDK directly because raiseLater() would drop the call for a destroyed advert.
    // The reward is copied, so nothing here needs the advert. An empty earned handler is passed
    // over.
    auto onEarned = [weakSdk, earned, reward] {
      if (auto s = weakSdk.lock(); s && earned) s->post([earned, reward] { earned(reward); });
    };
    if (!sdk->overlay()->showRewarded(clickedHandler(), onEarned, closedHandler()))
      return failToOpen(AdError{kErrorAnotherAdShowing, "house-ads", "Another full-screen advert or form is showing."});
    opened();
  }
};

}  // namespace

// ---- the SDK ----------------------------------------------------------------

SimulatedAdsSdk::SimulatedAdsSdk(std::unique_ptr<AdNetwork> network, std::unique_ptr<eng::SettingsStore> consentStore)
    : network_(std::move(network)), store_(std::move(consentStore)) {
  // A null network becomes an online one with the default options: every load filled, after one
  // second. A null store is replaced too, so the rest of the class can use both without checks.
  if (!network_) network_ = std::make_unique<SimulatedAdNetwork>(SimulatedNetworkOptions{});
  if (!store_) store_ = std::make_unique<eng::MemorySettingsStore>();
}

// The SDK has to be owned by a shared_ptr. The runner, the adverts and the replies all hold
// weak_from_this(), which would be empty otherwise, and nothing would ever be pumped.
std::shared_ptr<SimulatedAdsSdk> SimulatedAdsSdk::fromConfig() {
  return std::make_shared<SimulatedAdsSdk>(std::make_unique<SimulatedAdNetwork>(SimulatedNetworkOptions::fromConfig()),
                                           eng::settings().openTable(kConsentTable));
}

std::string SimulatedAdsSdk::hashDeviceId(const std::string& deviceId) {
  // Two FNV-1a passes with different offsets: 128 bits, printed as 32 hex digits.
  auto fnv = [&](std::uint64_t h) {
    // Bytes are read as unsigned, so values from 0x80 up are not sign-extended before the XOR. The
    // multiplication wraps modulo 2^64, as FNV expects.
    for (unsigned char c : deviceId) {
      h ^= c;
      h *= 1099511628211ull;
    }
    return h;
  };
  char buf[40];
  // Each half is padded to 16 digits, so the result has a fixed length of 32, which together with
  // the terminator fits the buffer. Consent requests compare it with the listed test devices as
  // text, so upper case matters.
  std::snprintf(buf, sizeof buf, "%016llX%016llX", static_cast<unsigned long long>(fnv(14695981039346656037ull)),
                static_cast<unsigned long long>(fnv(0x6C62272E07BB0142ull)));
  return buf;
}

void SimulatedAdsSdk::ensureObjects() {
  if (overlay_.get() && strip_.get()) return;
  // None yet, or the engine was started afresh: what was queued belonged to the old one.
  if (hadObjects_) queue_.clear();
  hadObjects_ = true;
  if (!overlay_.get()) {
    HouseAdOverlay* overlay = HouseAdOverlay::create();
    // The runner lives on the overlay object, so creating a new overlay also starts a new pump.
    overlay->gameObject()->addComponent<SdkRunner>()->sdk = weak_from_this();
    overlay_ = overlay;
  }
  if (!strip_.get()) strip_ = HouseBannerStrip::create();
}

HouseAdOverlay* SimulatedAdsSdk::overlay() {
  ensureObjects();
  return overlay_.get();
}

HouseBannerStrip* SimulatedAdsSdk::bannerStrip() {
  // Never made here: hiding a strip must not create objects (it may run while objects are swept).
  return strip_.get();
}

std::string SimulatedAdsSdk::fullScreenShown() const {
  HouseAdOverlay* o = overlay_.get();
  return o ? o->screenName() : "none";
}

void SimulatedAdsSdk::post(std::function<void()> fn, long long notBefore) {
  // Must come before the push below: ensureObjects() may clear the queue, and would take the new
  // entry with it.
  ensureObjects();  // the runner that hands the queue out
  // A call from outside in frame 100 is queued for 101. During the network's update the current
  // frame is allowed, so a reply in frame 160 to a load asked in 100 gets max(160, 101) = 160 and
  // runs in that same pump. A reply arriving in the frame of its request gets max(100, 101) = 101
  // and waits.
  queue_.push_back({std::max(eng::time().frame + (inPump_ ? 0 : 1), notBefore), std::move(fn)});
}

// A queue with entries counts as due now, even if they are meant for the next frame, so the game
// does not sleep on them.
double SimulatedAdsSdk::nextWork() const { return queue_.empty() ? network_->nextDue() : eng::time().time; }

void SimulatedAdsSdk::pump() {
  // Set only around the network's update. Handlers run below with it cleared, so what they post
  // goes to the next frame and cannot keep this loop running.
  inPump_ = true;
  network_->update(now());
  inPump_ = false;
  const long long frame = eng::time().frame;
  // Handlers may queue more; those wait for a later frame.
  for (std::size_t i = 0; i < queue_.size();) {
    // Entries for a later frame are stepped over and stay in order. With frames 10, 11, 10 in
    // frame 10, the first runs and is erased, the second is skipped, and the third runs from index
    // 1.
    if (queue_[i].frame > frame) {
      ++i;
      continue;
    }
    // The function is moved out and its entry erased before the call, because the handler may grow
    // or clear queue_. That is also why the loop uses an index and rereads the size.
    auto fn = std::move(queue_[i].fn);
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
    if (fn) fn();
  }
}

void SimulatedAdsSdk::requestLoad(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                                  std::function<void(const AdLoadReply&)> done) {
  // The network answers only when pump() updates it, and pump() is called by the runner created
  // here.
  ensureObjects();
  std::weak_ptr<SimulatedAdsSdk> weak = weak_from_this();
  const long long asked = eng::time().frame;
  network_->loadAd(AdLoadRequest{kind, adUnitId, request}, [weak, done, asked](const AdLoadReply& reply) {
    // The reply is copied into the queued function, since the reference is valid only during this
    // callback. The frame after the request is the earliest allowed, so a loader is never answered
    // in the frame it asked.
    if (auto self = weak.lock()) self->post([done, reply] { done(reply); }, asked + 1);
  });
}

// Consent --------------------------------------------------------------------

ConsentStatus SimulatedAdsSdk::consentStatus() const {
  // "decision" holds 0 for none, 1 for consent and 2 for refusal. Obtained means the player has
  // answered, not that the answer was yes; use canRequestAds() for that.
  if (store_->getInt("decision", 0) != 0) return ConsentStatus::Obtained;
  if (!store_->hasKey("required")) return ConsentStatus::Unknown;
  return store_->getInt("required", 1) != 0 ? ConsentStatus::Required : ConsentStatus::NotRequired;
}

bool SimulatedAdsSdk::canRequestAds() const {
  // Consent allows adverts and a refusal forbids them, even where no consent is required. Without
  // a decision only NotRequired allows them; Unknown does not, so a first run has to update the
  // consent information before loading.
  const int decision = store_->getInt("decision", 0);
  if (decision == 1) return true;
  if (decision != 0) return false;
  return consentStatus() == ConsentStatus::NotRequired;
}

void SimulatedAdsSdk::requestConsentInfoUpdate(const ConsentRequestParameters& params, FormHandler done) {
  ensureObjects();
  ConsentInfoRequest request{params, hashDeviceId(eng::services().deviceId())};
  if (params.debugSettings && params.debugSettings->geography != DebugGeography::Disabled) {
    const auto& ids = params.debugSettings->testDeviceHashedIds;
    // The network ignores the debug geography for a device that is not listed, so the log gives
    // the hash to put in the list.
    if (std::find(ids.begin(), ids.end(), request.deviceHashedId) == ids.end())
      eng::logInfo("ads: the debug geography applies to test devices only; this device's hashed id is " +
                   request.deviceHashedId);
  }
  std::weak_ptr<SimulatedAdsSdk> weak = weak_from_this();
  const long long asked = eng::time().frame;
  network_->requestConsentInfo(request, [weak, done, asked](const ConsentInfoReply& reply) {
    auto self = weak.lock();
    if (!self) return;
    self->post(
        [weak, done, reply] {
          // On an error the stored "required" value from an earlier update stays in force and
          // infoUpdated_ is not set; the caller still gets the error.
          if (auto s = weak.lock(); s && !reply.error) {
            s->infoUpdated_ = true;
            s->store_->setInt("required", reply.consentRequired ? 1 : 0);
          }
          if (done) done(reply.error);
        },
        asked + 1);
  });
}

// Goes through three steps: the network loads the form, the queue opens it on the overlay, and the
// player's choice is stored and reported. Each ends in one call of done: with the load error, with
// the busy error, or with nullopt after a decision.
void SimulatedAdsSdk::showForm(FormHandler done) {
  std::weak_ptr<SimulatedAdsSdk> weak = weak_from_this();
  auto busy = [done] {
    if (done)
      done(FormError{kErrorAnotherAdShowing,
                     "The consent form cannot be shown while another form or advert is showing."});
  };
  const long long asked = eng::time().frame;
  network_->loadConsentForm([weak, done, busy, asked](const std::optional<FormError>& error) {
    auto self = weak.lock();
    if (!self) return;
    self->post(
        [weak, done, busy, error] {
          auto s = weak.lock();
          if (!s) return;
          if (error) {
            if (done) done(error);
            return;
          }
          HouseAdOverlay* overlay = s->overlay();
          bool shown = overlay && overlay->showConsent([weak, done](bool consented) {
            auto s2 = weak.lock();
            if (!s2) return;
            // Stored before done is queued, so the handler already sees the new answer in
            // consentStatus() and canRequestAds().
            s2->store_->setInt("decision", consented ? 1 : 2);
            s2->post([done] {
              if (done) done(std::nullopt);
            });
          });
          if (!shown) busy();
        },
        asked + 1);
  });
}

void SimulatedAdsSdk::loadAndShowConsentFormIfRequired(FormHandler done) {
  // A status kept in the store is not enough: this SDK object must have completed a consent update
  // itself, or the call fails without showing anything.
  if (!infoUpdated_) {
    post([done] {
      if (done) done(FormError{kErrorInternal, "The consent information has not been updated."});
    });
    return;
  }
  // After a successful update the status can no longer be Unknown. Obtained and NotRequired both
  // fall through and report success with no form.
  if (consentStatus() == ConsentStatus::Required) return showForm(std::move(done));
  post([done] {
    if (done) done(std::nullopt);
  });
}

// Skips the status check, so a player who has already decided sees the form again and the new
// choice overwrites the old one.
void SimulatedAdsSdk::showPrivacyOptionsForm(FormHandler done) { showForm(std::move(done)); }

// Start-up and loads ----------------------------------------------------------

void SimulatedAdsSdk::initialize(std::function<void(const InitializationStatus&)> done) {
  ensureObjects();
  std::weak_ptr<SimulatedAdsSdk> weak = weak_from_this();
  post([weak, done] {
    auto self = weak.lock();
    if (!self) return;
    // Set when the queue runs, not by the call itself, so the SDK counts as initialized just
    // before done is told.
    self->initialized_ = true;
    InitializationStatus status;
    status.adapterReady["house-network"] = true;
    if (done) done(status);
  });
}

std::shared_ptr<BannerView> SimulatedAdsSdk::createBannerView(const std::string& adUnitId, AdSize size,
                                                              AdPosition position) {
  ensureObjects();
  return std::make_shared<SimBanner>(weak_from_this(), adUnitId, size, position);
}

void SimulatedAdsSdk::loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                       InterstitialLoadHandler done) {
  if (!canRequestAds()) {
    post([done] {
      if (done) done(nullptr, noConsentError());
    });
    return;
  }
  std::weak_ptr<SimulatedAdsSdk> weak = weak_from_this();
  requestLoad(AdKind::Interstitial, adUnitId, request, [weak, done](const AdLoadReply& reply) {
    // Without a handler nobody could receive the advert, so none is built. Otherwise the handler
    // gets either an advert or an error, with the other one empty.
    if (!done) return;
    if (reply.error) return done(nullptr, reply.error);
    done(std::make_shared<SimInterstitial>(weak, reply), std::nullopt);
  });
}

void SimulatedAdsSdk::loadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoadHandler done) {
  if (!canRequestAds()) {
    post([done] {
      if (done) done(nullptr, noConsentError());
    });
    return;
  }
  std::weak_ptr<SimulatedAdsSdk> weak = weak_from_this();
  // Same path as the interstitial's. The reward in the reply travels inside the advert and is
  // handed to the earned callback given to show().
  requestLoad(AdKind::Rewarded, adUnitId, request, [weak, done](const AdLoadReply& reply) {
    if (!done) return;
    if (reply.error) return done(nullptr, reply.error);
    done(std::make_shared<SimRewarded>(weak, reply), std::nullopt);
  });
}

}  // namespace adsdk

}  // namespace corridors
