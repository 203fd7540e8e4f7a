#pragma once
// One banner view of the standard 320 x 50 size at the bottom of the screen,
// with create, load and destroy operations and the pixel / dp conversions.
// Nothing in the game calls these by itself; the menu's banner helper
// (ads_setup.h) loads it while the menu is shown.
#include <memory>
#include <string>

#include "ads/sdk/ads_sdk.h"
#include "engine/component.h"
#include "engine/context_slots.h"

namespace corridors {

class BannerAds : public eng::ComponentT<BannerAds> {
 public:
  // The last controller created; cleared only when it is destroyed.
  struct Statics {  // on the context
    BannerAds* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  std::shared_ptr<adsdk::BannerView> _bannerView;  // owned here
  bool _isLoaded = false;

  BannerAds();

  // Creation: becomes the instance and picks the production unit unless the
  // consent manager (which must exist by now) is in test mode.
  void awake() override;
  // Destroyed: only stops being the instance; the view is left as it is.
  void onDestroy() override;

  void CreateBannerView();
  void LoadAd();
  void DestroyBannerView();
  void DestroyAd();

  // Screen pixels <-> density-independent pixels; a screen that reports 0 dots
  // per inch (unknown) counts as 160.
  static float ConvertPixelsToDp(float px);
  static float ConvertDpToPixel(float dp);

  const std::string& adUnitId() const { return _adUnitId; }
  // For the `state` report: none, loading, showing or failed.
  const char* adState() const;

 private:
  void ListenToAdEvents();
  std::string _adUnitId;
};

}  // namespace corridors
