// The banner: its operations' log order, the conversions, and the menu's helper.
#include <gtest/gtest.h>

#include "ads/banner_ads.h"
#include "ads_test_support.h"

using namespace corridors;

namespace {

using adstest::AdsFixture;
using Strings = std::vector<std::string>;

// Drives the banner through an advert start and checks the exact order of its log lines, its two
// unit conversions and the helper that puts it on the menu. The fixture steps engine frames by
// hand while a fake network answers the loads, so a result is read only after enough steps. Screen
// density comes from the engine services, which setDpi replaces with a new recording object, so a
// test sets it before the code that reads it.
class BannerAdsTest : public AdsFixture {
 protected:
  void setDpi(float dpi) {
    auto services = std::make_unique<eng::RecordingServices>();
    services->screenDpi = dpi;
    eng::Engine::get().setServices(std::move(services));
  }
  BannerAds* makeBanner() { return eng::GameObject::create("Banner")->addComponent<BannerAds>(); }
};

TEST_F(BannerAdsTest, OperationsLogInOrder) {
  startAds();
  BannerAds* banner = makeBanner();
  EXPECT_EQ(BannerAds::instance, banner);
  EXPECT_EQ(banner->adUnitId(), eng::config().getString("ads.banner_unit"));
  log.clear();

  banner->DestroyAd();  // no view: nothing
  EXPECT_TRUE(log.lines.empty());

  banner->LoadAd();
  EXPECT_EQ(log.texts(), (Strings{"Creating banner view", "Loading banner ad."}));
  step(2);
  EXPECT_TRUE(banner->_isLoaded);
  EXPECT_TRUE(shown("AdBanner"));
  // The number is 3 because the start had already loaded an interstitial and a rewarded advert,
  // which took fake-1 and fake-2.
  EXPECT_EQ(log.texts()[2],
            "Banner view loaded an ad with response : ResponseId: fake-3, Network: house-network, Creative: banner");

  // Holding the old view keeps it alive after the banner lets go, so its state can still be read
  // and its address cannot be reused by the new view.
  std::shared_ptr<adsdk::BannerView> old = banner->_bannerView;
  log.clear();
  banner->CreateBannerView();
  // The creation line comes first: the existing view is destroyed inside CreateBannerView, after
  // it has logged its own start.
  EXPECT_EQ(log.texts(), (Strings{"Creating banner view", "Destroying banner view."}));
  EXPECT_NE(banner->_bannerView, old);
  EXPECT_EQ(old->state(), adsdk::AdState::None);
  EXPECT_FALSE(shown("AdBanner"));  // the old view's strip went with it
}

TEST_F(BannerAdsTest, PixelDpConversions) {
  struct Case {
    float dpi;
    float dpOf100px;
    float pxOf50dp;
    const char* logged;
  };
  // The conversion scales by dpi / 160: at 320 dpi, 100 px are 100 * 160 / 320 = 50 dp and 50 dp
  // are 100 px. A density of 0 converts one to one, as 160 does, while the log still shows the raw
  // 0.
  for (const Case& c : {Case{320, 50, 100, "320"}, Case{160, 100, 50, "160"}, Case{0, 100, 50, "0"}}) {
    SCOPED_TRACE(c.dpi);
    setDpi(c.dpi);
    log.clear();
    EXPECT_FLOAT_EQ(BannerAds::ConvertPixelsToDp(100), c.dpOf100px);
    EXPECT_EQ(log.texts(), Strings{c.logged});
    EXPECT_FLOAT_EQ(BannerAds::ConvertDpToPixel(50), c.pxOf50dp);
    EXPECT_EQ(log.lines.size(), 1u);  // the other way logs nothing
  }
}

TEST_F(BannerAdsTest, MenuBannerLoadsOnceAllowedAndGoesWithTheMenu) {
  setDpi(320);
  set("ads.test_mode=false");
  eng::Engine::get().registerScene("AdsMenu", [] {
    installAds();
    addMenuBanner();
  });
  eng::Engine::get().registerScene("AdsPlay", [] { installAds(); });
  eng::Engine::get().loadSceneNow("AdsMenu");
  step();
  EXPECT_EQ(log.count("Loading banner ad."), 0);  // not before adverts may be requested
  step(8);
  EXPECT_EQ(log.count("Loading banner ad."), 1);
  ASSERT_TRUE(shown("AdBanner"));
  eng::RectTransform* strip = eng::world().find("AdBanner")->getComponent<eng::RectTransform>();
  eng::Rect r = strip->screenRect();
  EXPECT_FLOAT_EQ(r.size.x, 640);  // 320 x 50 dp at 320 dpi
  EXPECT_FLOAT_EQ(r.size.y, 100);
  EXPECT_FLOAT_EQ(r.min.y, 0);
  EXPECT_EQ(eng::collectState()["ads"]["banner"], "showing");
  eng::Canvas* canvas = eng::world().find("AdsBanner")->getComponent<eng::Canvas>();
  // The helper answers in canvas units, so the strip's 100 screen pixels are divided by the canvas
  // scale.
  EXPECT_FLOAT_EQ(menuBannerHeight(*canvas), 100 / canvas->scale());

  eng::Engine::get().loadScene("AdsPlay");
  step(2);
  EXPECT_EQ(log.count("Destroying banner view."), 1);
  EXPECT_FALSE(shown("AdBanner"));

  set("ads.banner=false");
  // The banner has a switch of its own: the helper returns null here although ads.enabled was not
  // touched.
  EXPECT_EQ(addMenuBanner(), nullptr);
  EXPECT_EQ(menuBannerHeight(*canvas), 0.0f);
}

}  // namespace
