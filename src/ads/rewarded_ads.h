#pragma once
// One rewarded video kept loaded for the hint offer; an earned reward adds
// exactly 3 hints, whatever amount the advert names. A failed load is retried
// one frame plus 1.1 seconds later, without limit. Lives for the run on the
// consent manager's kept object; the play scene reaches it through `instance`.
#include <functional>
#include <memory>
#include <string>

#include "ads/sdk/ads_sdk.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/routine.h"

namespace corridors {

class RewardedAds : public eng::ComponentT<RewardedAds> {
 public:
  static constexpr int kHintsPerReward = 3;
  static constexpr float kReloadDelaySeconds = 1.1f;

  // The last controller that started; cleared only when it is destroyed.
  struct Statics {  // on the context
    RewardedAds* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  RewardedAds();

  // Start: becomes the instance, clears the retry flag and picks the production
  // unit unless the consent manager is in test mode. No load here.
  void start() override;
  // Every frame: a failed load of an earlier frame starts the delayed reload.
  void update() override;
  // Destroyed: releases the held advert.
  void onDestroy() override;

  void LoadRewardedAd();
  void DeplayLoad();  // clears the retry flag and reloads 1.1 s later
  bool checkCanShowRewardAds() const;
  // `onHintsChanged` gets the new hint count once an earned reward is stored (the
  // hint button shows it); the advert may close after its requester is gone.
  void ShowRewardedAd(std::function<void(int)> onHintsChanged = {});

  const std::string& adUnitId() const { return _adUnitId; }
  // For the `state` report: none, loading, loaded, showing or failed.
  const char* adState() const;

 private:
  eng::Routine DePlayStart();
  void OnReward(const adsdk::Reward& reward, const std::function<void(int)>& onHintsChanged);
  void RegisterEventHandlers(const std::shared_ptr<adsdk::RewardedAd>& ad);
  void RegisterReloadHandler(const std::shared_ptr<adsdk::RewardedAd>& ad);

  std::string _adUnitId;
  bool m_isNeedLoadAdsNextFrame = false;
  std::shared_ptr<adsdk::RewardedAd> rewardedAd;
  int loadsPending_ = 0;
  bool lastLoadFailed_ = false;
};

}  // namespace corridors
