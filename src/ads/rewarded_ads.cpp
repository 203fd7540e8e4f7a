/*
 * Keeps a rewarded advert in stock by going round a cycle of load, show and reload. LoadRewardedAd
 * is the single place that asks the SDK; it is reached from the consent flow, from a closed or
 * unopened advert, from a show with nothing ready, and from DePlayStart after a reward or a failed
 * load. Replies fill rewardedAd and attach the handlers that drive the next round. loadsPending_
 * and lastLoadFailed_ serve only adState().
 */
#include "ads/rewarded_ads.h"

#include "ads/mobile_consent_manager.h"
#include "ads/sdk/ad_types.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/score_control.h"
#include "game/super_int.h"

namespace corridors {

// The test unit is the default until start() finds a manager outside test mode.
RewardedAds::RewardedAds() : _adUnitId(eng::config().getString("ads.rewarded_unit_test")) {}

void RewardedAds::start() {
  instance = this;
  m_isNeedLoadAdsNextFrame = false;
  const MobileConsentManager* consent = MobileConsentManager::instance;  // the run's, wherever it is
  if (!consent) {
    eng::logError("RewardedAds: no consent manager at start; keeping the test unit id");
    return;
  }
  if (!consent->m_isTestMode) _adUnitId = eng::config().getString("ads.rewarded_unit");
}

void RewardedAds::update() {
  if (m_isNeedLoadAdsNextFrame) {
    // Cleared before the routine starts; left set, it would start another reload on each frame of
    // the 1.1 s wait.
    m_isNeedLoadAdsNextFrame = false;
    startRoutine(DePlayStart());
  }
}

void RewardedAds::onDestroy() {
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd = nullptr;
  }
  if (instance == this) instance = nullptr;
}

eng::Routine RewardedAds::DePlayStart() {
  co_await eng::WaitSeconds{kReloadDelaySeconds};
  LoadRewardedAd();
}

void RewardedAds::DeplayLoad() {
  // Drops a retry already flagged, so update() does not add a second routine for it.
  m_isNeedLoadAdsNextFrame = false;
  startRoutine(DePlayStart());
}

void RewardedAds::LoadRewardedAd() {
  eng::logInfo("Begin Loading the rewarded ad.");
  // The old advert goes before the request, so nothing can be shown until the reply arrives.
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd = nullptr;
  }
  eng::logInfo("Loading the rewarded ad.");
  // A count, not a flag, because loads can overlap: with two in flight it is 2, and the first
  // reply leaves 1.
  ++loadsPending_;
  eng::Ref<RewardedAds> self(this);
  adsdk::sdk().loadRewarded(
      _adUnitId, adsdk::AdRequest{},
      [self](std::shared_ptr<adsdk::RewardedAd> ad, const std::optional<adsdk::LoadAdError>& error) {
        RewardedAds* c = self.get();
        if (!c) {
          // With the controller gone nobody else will take this advert, so it is released here.
          if (ad) ad->destroy();
          return;
        }
        if (c->loadsPending_ > 0) --c->loadsPending_;
        if (ad && !error) {
          c->lastLoadFailed_ = false;
          auto info = ad->responseInfo();
          eng::logInfo("Rewarded ad loaded with response : " + (info ? info->toString() : std::string()));
          c->rewardedAd = ad;  // one held now is dropped, not destroyed
          c->RegisterEventHandlers(ad);
          c->RegisterReloadHandler(ad);
          return;
        }
        c->lastLoadFailed_ = true;
        eng::logError("Rewarded ad failed to load an ad with error : " + (error ? error->message : std::string()));
        // Only flagged here; update() starts the delayed retry.
        c->m_isNeedLoadAdsNextFrame = true;
      });
}

bool RewardedAds::checkCanShowRewardAds() const { return rewardedAd && rewardedAd->canShowAd(); }

void RewardedAds::ShowRewardedAd(std::function<void(int)> onHintsChanged) {
  if (rewardedAd && rewardedAd->canShowAd()) {
    eng::Ref<RewardedAds> self(this);
    rewardedAd->show([self, onHintsChanged = std::move(onHintsChanged)](const adsdk::Reward& reward) {
      if (RewardedAds* c = self.get()) c->OnReward(reward, onHintsChanged);
    });
    return;
  }
  eng::logInfo("Error . Dont have Ads show");
  // An expired advert also ends up here and is replaced. onHintsChanged is dropped uncalled, since
  // no reward can follow from this request.
  LoadRewardedAd();
}

void RewardedAds::OnReward(const adsdk::Reward& reward, const std::function<void(int)>& onHintsChanged) {
  eng::logInfo("Rewarded ad rewarded the user. Type: " + reward.type +
               ", amount: " + adsdk::formatNumber(reward.amount) + ".");
  // Every earned reward is worth exactly 3 hints; the advert's amount does not count.
  SuperInt& hints = *ScoreCOntrol::hintCount;
  {
    eng::SettingsBatch batch;
    hints.SetAndSave(saturatingAdd(hints.Get(), kHintsPerReward, hints.KEY));
  }
  if (onHintsChanged) onHintsChanged(hints.Get());
  startRoutine(DePlayStart());
}

// These handlers only log and capture nothing, so they do not depend on the controller's lifetime.
void RewardedAds::RegisterEventHandlers(const std::shared_ptr<adsdk::RewardedAd>& ad) {
  ad->onPaid += [](const adsdk::AdValue& v) {
    eng::logInfo("Rewarded ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
  };
  ad->onImpression += [] { eng::logInfo("Rewarded ad recorded an impression."); };
  ad->onClicked += [] { eng::logInfo("Rewarded ad was clicked."); };
  ad->onOpened += [] { eng::logInfo("Rewarded ad full screen content opened."); };
  ad->onClosed += [] { eng::logInfo("Rewarded ad full screen content closed."); };
  ad->onFailedToOpen += [](const adsdk::AdError& e) {
    eng::logError("Rewarded ad failed to open full screen content with error : " + e.message);
  };
}

void RewardedAds::RegisterReloadHandler(const std::shared_ptr<adsdk::RewardedAd>& ad) {
  eng::Ref<RewardedAds> self(this);
  // Runs after the logging handler, as events are raised in the order added. The load destroys the
  // very advert raising this event, which AdEvent allows because it iterates over a copy of its
  // handlers.
  ad->onClosed += [self] {
    eng::logInfo("Rewarded Ad full screen content closed.");
    if (RewardedAds* c = self.get()) c->LoadRewardedAd();
  };
  ad->onFailedToOpen += [self](const adsdk::AdError& e) {
    eng::logError("Rewarded ad failed to open full screen content with error : " + e.toString());
    if (RewardedAds* c = self.get()) c->LoadRewardedAd();
  };
}

// The order of the tests decides the answer: a usable advert hides a pending load, and a pending
// load hides an earlier failure. After a failed load this reads "failed" during the 1.1 s wait,
// then "loading" once the retry is sent.
const char* RewardedAds::adState() const {
  if (rewardedAd && rewardedAd->showing()) return "showing";
  if (rewardedAd && rewardedAd->canShowAd()) return "loaded";
  if (loadsPending_ > 0) return "loading";
  if (lastLoadFailed_) return "failed";
  return "none";
}

}  // namespace corridors
