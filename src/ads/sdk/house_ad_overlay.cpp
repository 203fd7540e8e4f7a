/*
 * Builds the consent, interstitial and rewarded screens once, hidden under one canvas, and
 * afterwards only switches them on and off. The show methods go through open(), which claims the
 * single screen slot, restarts the clock and blocks input, and they store their callbacks only
 * once it succeeds. While an advert is up, update() advances the clock and refreshTimers() derives
 * the countdowns, bar and close button from it. The close and consent buttons end in close(),
 * which undoes open(); their callbacks are moved out first and called last, so that they may open
 * the next screen.
 */
#include "ads/sdk/house_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "ads/sdk/overlay_widgets.h"
#include "assets/ads_sprites.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace corridors {

namespace adsdk {

namespace {

using namespace widgets;

constexpr std::uint32_t kInk = 0x23263A;      // text on panels
constexpr std::uint32_t kInkSoft = 0x6B7085;  // secondary text
constexpr std::uint32_t kPrimary = 0xFF8A3D;
constexpr std::uint32_t kSecondary = 0x4C6FFF;
constexpr std::uint32_t kGold = 0xFFC933;
constexpr float kProgressWidth = 560.0f;
constexpr float kVideoWidth = 640.0f;

const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};

// The "Ad" badge every house advert carries, top left inside the safe margin.
void badge(eng::GameObject* parent) {
  // The offset goes to the badge's centre: margin 32 plus half of 84 gives x = 74, and 32 plus
  // half of 48, negated, gives y = -56.
  eng::GameObject* b = box(parent, "AdBadge", kTopLeft, {84, 48}, {32 + 42, -32 - 24});
  image(b, colour(kGold), makeAdsPanelSprite(24), true)->raycastTarget = false;
  label(fill(b, "AdBadgeLabel"), "Ad", 28, colour(kInk));
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::create() {
  eng::GameObject* root = eng::GameObject::create("AdsOverlay");
  root->dontDestroyOnLoad();
  root->addComponent<eng::Canvas>()->sortOrder = kSortOrder;
  root->addComponent<eng::PointerCapture>();  // a tap on the close button is no swipe in the game below
  auto* overlay = root->addComponent<HouseAdOverlay>();
  overlay->build();
  return overlay;
}

const char* HouseAdOverlay::screenName() const {
  switch (screen_) {
    case Screen::None: return "none";
    case Screen::Consent: return "consent";
    case Screen::Interstitial: return "interstitial";
    case Screen::Rewarded: return "rewarded";
  }
  return "none";
}

// Lays out the three screens and keeps references to the parts that change later. Click handlers
// hold an eng::Ref and check it on each tap, so a tap after the overlay is gone does nothing.
void HouseAdOverlay::build() {
  eng::GameObject* root = gameObject();
  eng::Ref<HouseAdOverlay> self(this);
  auto closeClick = [self] {
    if (HouseAdOverlay* o = self.get()) o->onCloseButton();
  };
  // Leaves the screen up and the callback in place, so each tap on the call to action reports
  // again.
  auto ctaClick = [self] {
    if (HouseAdOverlay* o = self.get(); o && o->clicked_) o->clicked_();
  };
  // Makes the handler for one answer. The callback is moved out before close(), which clears
  // decided_, and runs after it; a second tap finds the screen no longer Consent and is ignored.
  auto decide = [self](bool consented) {
    return [self, consented] {
      HouseAdOverlay* o = self.get();
      if (!o || o->screen_ != Screen::Consent) return;
      auto decided = std::move(o->decided_);
      o->close();
      if (decided) decided(consented);
    };
  };

  // Consent dialog.
  {
    eng::GameObject* s = fill(root, "ConsentForm");
    image(s, colour(0x000000, 0.55f));  // dims the game and takes every touch
    eng::GameObject* panel = box(s, "ConsentPanel", kCentre, {640, 760}, {0, 0});
    // Opaque, unlike the game's panels: the menu's title would show through behind the text.
    image(panel, colour(0xFFFFFF), makeAdsPanelSprite(24), true);
    label(box(panel, "ConsentTitle", kCentre, {580, 80}, {0, 300}), "Your privacy", 56, colour(kInk));
    label(box(panel, "ConsentText", kCentre, {580, 300}, {0, 110}),
          "Corridors shows a few adverts.\n"
          "May they use data from this\n"
          "device to choose what you see?\n"
          "\n"
          "Without consent no adverts are\n"
          "shown and hint videos are off.\n"
          "Privacy options in the menu\n"
          "change this at any time.",
          28, colour(kInkSoft));
    button(panel, "ConsentAccept", "Consent", kCentre, {520, 112}, {0, -130}, colour(kPrimary), decide(true));
    button(panel, "ConsentDecline", "Do not consent", kCentre, {520, 112}, {0, -270}, colour(kSecondary),
           decide(false));
    s->setActive(false);
    consent_ = s;
  }

  // House interstitial: a full-screen card for our own game.
  {
    eng::GameObject* s = fill(root, "InterstitialAd");
    image(s, colour(0xFFFFFF), makeAdsGradientSprite(0x1E2140, 0x3A3F7A));
    badge(s);
    label(box(s, "AdTitle", kCentre, {660, 100}, {0, 460}), "Corridors Pro", 72, colour(0xFFFFFF));
    image(box(s, "AdEmblem", kCentre, {420, 420}, {0, 160}), colour(0xFFFFFF), makeAdsMazeEmblemSprite(256))
        ->raycastTarget = false;
    label(box(s, "AdSubtitle", kCentre, {660, 100}, {0, -130}),
          "60 new mazes, night themes\nfrom the makers of Corridors", 32, colour(0xFFFFFF, 0.85f));
    button(s, "AdCallToAction", "Get Corridors Pro", kCentre, {520, 112}, {0, -320}, colour(kPrimary), ctaClick);

    // Same corner and size as the close button below: refreshTimers() keeps exactly one of the two
    // active, so the countdown turns into the cross in place.
    eng::GameObject* timer = box(s, "AdCloseTimer", kTopRight, {96, 96}, {-32 - 48, -32 - 48});
    image(timer, colour(0xFFFFFF, 0.25f), makeAdsDiscSprite(128))->raycastTarget = false;
    interstitialTimerText_ = label(fill(timer, "AdCloseTimerLabel"), "3", 36, colour(0xFFFFFF));
    interstitialTimer_ = timer;

    eng::GameObject* close = box(s, "AdClose", kTopRight, {96, 96}, {-32 - 48, -32 - 48});
    image(close, colour(0xFFFFFF, 0.92f), makeAdsDiscSprite(128));
    close->addComponent<eng::Button>()->onClick = closeClick;
    label(fill(close, "AdCloseLabel"), "\xC3\x97", 56, colour(kInk));  // U+00D7 multiplication sign
    close->setActive(false);
    interstitialClose_ = close;
    s->setActive(false);
    interstitial_ = s;
  }

  // House rewarded video: a short animated clip with a countdown.
  {
    eng::GameObject* s = fill(root, "RewardedAd");
    image(s, colour(0xFFFFFF), makeAdsGradientSprite(0x0E1026, 0x1E2140));
    badge(s);
    label(box(s, "AdTitle", kCentre, {660, 90}, {0, 420}), "Corridors Pro", 56, colour(0xFFFFFF));
    eng::GameObject* frame = box(s, "AdVideo", kCentre, {kVideoWidth, 360}, {0, 140});
    image(frame, colour(0x3A3F7A), makeAdsPanelSprite(24), true)->raycastTarget = false;
    image(box(frame, "AdVideoMaze", kCentre, {300, 300}, {0, 0}), colour(0xFFFFFF), makeAdsMazeEmblemSprite(256))
        ->raycastTarget = false;
    eng::GameObject* runner = box(frame, "AdVideoRunner", {0.0f, 0.5f}, {44, 44}, {40, 0});
    image(runner, colour(kPrimary), makeAdsDiscSprite(64))->raycastTarget = false;
    videoRunner_ = runner->getComponent<eng::RectTransform>();

    countdown_ = label(box(s, "AdCountdown", kCentre, {660, 60}, {0, -90}), "", 36, colour(0xFFFFFF));
    eng::GameObject* bar = box(s, "AdProgress", kCentre, {kProgressWidth, 16}, {0, -160});
    image(bar, colour(0xFFFFFF, 0.25f))->raycastTarget = false;
    // Anchor and pivot both sit on the left edge, so raising the width from 0 extends the bar to
    // the right only.
    eng::GameObject* fillBar = box(bar, "AdProgressFill", {0.0f, 0.5f}, {0, 16}, {0, 0}, {0.0f, 0.5f});
    image(fillBar, colour(kPrimary))->raycastTarget = false;
    progressFill_ = fillBar->getComponent<eng::RectTransform>();
    button(s, "AdCallToAction", "Learn more", kCentre, {520, 112}, {0, -320}, colour(kSecondary), ctaClick);

    // Left active, unlike the interstitial's: the player may quit the video at once, at the price
    // of the reward.
    eng::GameObject* close = box(s, "AdClose", kTopRight, {96, 96}, {-32 - 48, -32 - 48});
    image(close, colour(0xFFFFFF, 0.92f), makeAdsDiscSprite(128));
    close->addComponent<eng::Button>()->onClick = closeClick;
    label(fill(close, "AdCloseLabel"), "\xC3\x97", 56, colour(kInk));
    s->setActive(false);
    rewarded_ = s;
  }
}

bool HouseAdOverlay::open(Screen s) {
  if (screen_ != Screen::None) return false;
  screen_ = s;
  elapsed_ = 0;
  earned_ = false;
  eng::GameObject* obj = s == Screen::Consent        ? consent_.get()
                         : s == Screen::Interstitial ? interstitial_.get()
                                                     : rewarded_.get();
  if (obj) obj->setActive(true);
  eng::input().setBlocked(true);
  eng::UiSystem& ui = eng::Engine::get().ui();
  // Saved for close() to put back. The refusal at the top keeps a second open() from saving our
  // own kSortOrder here, which would leave the game's UI blocked after closing.
  previousBlock_ = ui.blockBelowSortOrder;
  ui.blockBelowSortOrder = kSortOrder;
  // Sets the texts and bar for time 0 now, so the last show's final state is not seen until the
  // next update().
  refreshTimers();
  return true;
}

// Undoes open() and drops callbacks without calling them; an unearned reward callback goes with
// them, so quitting early earns nothing. closed_ is not touched, as onCloseButton() has taken it
// by then.
void HouseAdOverlay::close() {
  if (screen_ == Screen::None) return;
  for (auto* r : {&consent_, &interstitial_, &rewarded_})
    if (eng::GameObject* o = r->get()) o->setActive(false);
  screen_ = Screen::None;
  decided_ = nullptr;
  clicked_ = nullptr;
  earned_cb_ = nullptr;
  eng::input().setBlocked(false);
  eng::Engine::get().ui().blockBelowSortOrder = previousBlock_;
}

bool HouseAdOverlay::showConsent(std::function<void(bool)> decided) {
  if (!open(Screen::Consent)) return false;
  decided_ = std::move(decided);
  return true;
}

bool HouseAdOverlay::showInterstitial(std::function<void()> clicked, std::function<void()> closed) {
  if (!open(Screen::Interstitial)) return false;
  // Stored only after open() agreed, so a refused call cannot overwrite the callbacks of the
  // screen that is up.
  clicked_ = std::move(clicked);
  closed_ = std::move(closed);
  return true;
}

bool HouseAdOverlay::showRewarded(std::function<void()> clicked, std::function<void()> earned,
                                  std::function<void()> closed) {
  if (!open(Screen::Rewarded)) return false;
  clicked_ = std::move(clicked);
  earned_cb_ = std::move(earned);
  closed_ = std::move(closed);
  return true;
}

void HouseAdOverlay::onCloseButton() {
  if (screen_ != Screen::Interstitial && screen_ != Screen::Rewarded) return;
  if (screen_ == Screen::Interstitial && elapsed_ < kCloseDelaySeconds) return;
  // Taken out before close() and called after it: by then the screen is None and the input block
  // is lifted, so the handler may show the next advert.
  auto closed = std::move(closed_);
  closed_ = nullptr;
  close();
  if (closed) closed();
}

void HouseAdOverlay::update() {
  if (screen_ == Screen::Interstitial || screen_ == Screen::Rewarded) {
    elapsed_ += eng::time().deltaTime;
    refreshTimers();
    if (screen_ == Screen::Rewarded && !earned_ && elapsed_ >= kVideoSeconds) {
      // earned_ makes this happen once per show. The callback runs with the video screen still up,
      // which stays until the player closes it.
      earned_ = true;
      refreshTimers();
      if (auto earned = std::move(earned_cb_)) {
        earned_cb_ = nullptr;
        earned();
      }
    }
  }
}

void HouseAdOverlay::refreshTimers() {
  if (screen_ == Screen::Interstitial) {
    bool canClose = elapsed_ >= kCloseDelaySeconds;
    if (eng::GameObject* c = interstitialClose_.get()) c->setActive(canClose);
    if (eng::GameObject* t = interstitialTimer_.get()) t->setActive(!canClose);
    // Rounded up, so 0.5 s in shows ceil(2.5) = 3 and 2.2 s in shows 1; the floor of 1 keeps a 0
    // from appearing.
    if (eng::UIText* t = interstitialTimerText_.get())
      t->text = std::to_string(std::max(1, static_cast<int>(std::ceil(kCloseDelaySeconds - elapsed_))));
  } else if (screen_ == Screen::Rewarded) {
    // Share of the video played, capped at 1. At 2.5 s p is 0.5: the bar is 280 of 560 wide and
    // the runner sits at 40 + 560 * 0.5 = 320, the middle of the frame.
    float p = std::min(1.0f, elapsed_ / kVideoSeconds);
    if (eng::RectTransform* f = progressFill_.get()) f->sizeDelta.x = kProgressWidth * p;
    if (eng::RectTransform* r = videoRunner_.get()) r->at({40.0f + (kVideoWidth - 80.0f) * p, 0.0f});
    if (eng::UIText* t = countdown_.get()) {
      int left = static_cast<int>(std::ceil(kVideoSeconds - elapsed_));
      t->text = p >= 1.0f ? "Reward earned!" : "Reward in " + std::to_string(std::max(1, left)) + " s";
    }
  }
}

}  // namespace adsdk

}  // namespace corridors
