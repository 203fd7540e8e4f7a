#pragma once
// One full-screen interstitial kept loaded, shown when a scene starts, at most
// once per 15 seconds of frame time (counted from this controller's start, the
// last show and the last close). Lives for the run on the consent manager's
// kept object; both scenes reach it through `instance`.
#include <memory>
#include <string>

#include "ads/sdk/ads_sdk.h"
#include "engine/component.h"
#include "engine/context_slots.h"

namespace corridors {

class InterstitialAds : public eng::ComponentT<InterstitialAds> {
 public:
  static constexpr float kGapSeconds = 15.0f;

  // The last controller that started; cleared only when it is destroyed.
  struct Statics {  // on the context
    InterstitialAds* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  std::shared_ptr<adsdk::InterstitialAd> interstitialAd;  // the loaded advert, owned here
  float timerCount = 0;                                   // seconds since start, last show or last close

  InterstitialAds();

  // Start: becomes the instance, resets the gap and picks the production unit
  // unless the consent manager is in test mode. No load here.
  void start() override;
  // Every frame: counts the gap.
  void update() override;
  // Destroyed: releases the held advert.
  void onDestroy() override;

  // Drops the held advert and asks for a fresh one.
  void LoadInterstitialAd();
  // Shows the held advert once the gap has passed; true only when it did.
  bool ShowAd();

  const std::string& adUnitId() const { return _adUnitId; }
  // For the `state` report: none, loading, loaded, showing or failed.
  const char* adState() const;

 private:
  void RegisterEventHandlers(const std::shared_ptr<adsdk::InterstitialAd>& ad);
  void RegisterReloadHandler(const std::shared_ptr<adsdk::InterstitialAd>& ad);

  std::string _adUnitId;
  int loadsPending_ = 0;
  bool lastLoadFailed_ = false;
};

}  // namespace corridors
