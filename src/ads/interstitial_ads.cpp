/*
 * Holds one interstitial at a time and limits how often it is shown by counting frame time. ShowAd
 * is the entry point: it shows a ready advert or, if there is none, starts a load for a later
 * call. Closing an advert, or failing to open it, requests the next, so after the first load the
 * cycle feeds itself. Load results and events can arrive after the component is gone, so the
 * callbacks that use it look it up first.
 */
#include "ads/interstitial_ads.h"

#include "ads/mobile_consent_manager.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace corridors {

InterstitialAds::InterstitialAds() : _adUnitId(eng::config().getString("ads.interstitial_unit_test")) {}

void InterstitialAds::start() {
  instance = this;
  timerCount = 0;
  const MobileConsentManager* consent = MobileConsentManager::instance;  // the run's, wherever it is
  if (!consent) {
    eng::logError("InterstitialAds: no consent manager at start; keeping the test unit id");
    return;
  }
  if (!consent->m_isTestMode) _adUnitId = eng::config().getString("ads.interstitial_unit");
}

void InterstitialAds::update() { timerCount += eng::time().deltaTime; }

void InterstitialAds::onDestroy() {
  if (interstitialAd) {
    interstitialAd->destroy();
    interstitialAd = nullptr;
  }
  if (instance == this) instance = nullptr;
}

void InterstitialAds::LoadInterstitialAd() {
  if (interstitialAd) {
    interstitialAd->destroy();
    interstitialAd = nullptr;
  }
  eng::logInfo("Ads Loading the interstitial ad.");
  adsdk::AdRequest request;
  request.keywords.insert(eng::config().getString("ads.keyword"));
  // A count and not a flag, because loads can overlap: with two under way, the first answer leaves
  // 1 and adState can still say "loading".
  ++loadsPending_;
  eng::Ref<InterstitialAds> self(this);
  adsdk::sdk().loadInterstitial(
      _adUnitId, request,
      [self](std::shared_ptr<adsdk::InterstitialAd> ad, const std::optional<adsdk::LoadAdError>& error) {
        InterstitialAds* c = self.get();
        // With the controller gone nobody would own the new advert, so it is destroyed here.
        if (!c) {
          if (ad) ad->destroy();
          return;
        }
        if (c->loadsPending_ > 0) --c->loadsPending_;
        // A failure only records itself; the next request comes from ShowAd or from a reload
        // handler.
        if (!ad || error) {
          c->lastLoadFailed_ = true;
          eng::logError("Ads interstitial ad failed to load an ad with error : " +
                        (error ? error->message : std::string()));
          return;
        }
        c->lastLoadFailed_ = false;
        auto info = ad->responseInfo();
        eng::logInfo("Ads  Interstitial ad loaded with response : " + (info ? info->toString() : std::string()));
        c->interstitialAd = ad;  // one held now is dropped, not destroyed
        c->RegisterEventHandlers(ad);
        c->RegisterReloadHandler(ad);
      });
}

bool InterstitialAds::ShowAd() {
  // Strictly more than the gap, so exactly 15 seconds is still refused. Within the gap nothing is
  // loaded either, which puts the first load at the first call after it.
  if (!(timerCount > kGapSeconds)) return false;
  // The timer is left running here, so the next call can show the advert as soon as it has loaded.
  if (!interstitialAd || !interstitialAd->canShowAd()) {
    LoadInterstitialAd();
    eng::logError("Ads  Interstitial ad is not ready yet. interstitialAd : ");
    return false;
  }
  timerCount = 0;
  eng::logInfo("Ads  Showing interstitial ad.");
  interstitialAd->show();
  return true;
}

void InterstitialAds::RegisterEventHandlers(const std::shared_ptr<adsdk::InterstitialAd>& ad) {
  ad->onPaid += [](const adsdk::AdValue& v) {
    eng::logInfo("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
  };
  ad->onImpression += [] { eng::logInfo("Interstitial ad recorded an impression."); };
  ad->onClicked += [] { eng::logInfo("Interstitial ad was clicked."); };
  ad->onOpened += [] { eng::logInfo("Interstitial ad full screen content opened."); };
  ad->onClosed += [] { eng::logInfo("Interstitial ad full screen content closed."); };
  ad->onFailedToOpen += [](const adsdk::AdError& e) {
    eng::logError("Interstitial ad failed to open full screen content with error : " + e.toString());
  };
}

// Adds to the logging handlers on the same events, so both sets run for a close or a failed
// opening.
void InterstitialAds::RegisterReloadHandler(const std::shared_ptr<adsdk::InterstitialAd>& ad) {
  eng::Ref<InterstitialAds> self(this);
  ad->onClosed += [self] {
    eng::logInfo("Interstitial Ad full screen content closed.");
    if (InterstitialAds* c = self.get()) {
      // Restarts the gap that ShowAd began, so time spent with the advert open does not count
      // towards the next one.
      c->timerCount = 0;
      c->LoadInterstitialAd();
    }
  };
  ad->onFailedToOpen += [self](const adsdk::AdError& e) {
    eng::logError("Interstitial ad failed to open full screen content with error : " + e.toString());
    if (InterstitialAds* c = self.get()) c->LoadInterstitialAd();
  };
}

// The order decides: a usable advert outranks a load under way, and a load under way outranks an
// earlier failure. A held advert that is neither showing nor showable falls through to the load
// states.
const char* InterstitialAds::adState() const {
  if (interstitialAd && interstitialAd->showing()) return "showing";
  if (interstitialAd && interstitialAd->canShowAd()) return "loaded";
  if (loadsPending_ > 0) return "loading";
  if (lastLoadFailed_) return "failed";
  return "none";
}

}  // namespace corridors
