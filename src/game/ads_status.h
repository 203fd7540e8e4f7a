#pragma once
// The advertising side as the menus and panels see it: whether an advert covers the game,
// the room the banner takes, the privacy choices, the menu's interstitial. The adverts
// (ads/ads_setup.h) implement it; the scene set-up hands it over. A null one means no
// adverts: nothing covers, no banner, no privacy choices.
namespace eng {
class Canvas;
}

namespace corridors {

class AdsStatus {
 public:
  // A full-screen advert (or the consent form) is over the game right now.
  virtual bool fullScreenAdShown() const = 0;
  // Canvas units the banner takes at the bottom of `canvas`; 0 when there is none.
  virtual float bannerHeight(const eng::Canvas& canvas) const = 0;
  virtual bool privacyOptionsAvailable() const = 0;
  // Reopens the consent form; nothing when unavailable.
  virtual void showPrivacyOptions() const = 0;
  // The menu opened: the interstitial controller may show an advert.
  virtual void menuOpened() const = 0;

 protected:
  ~AdsStatus() = default;
};

}  // namespace corridors
