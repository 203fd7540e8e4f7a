// The interstitial: the 15-second gap, the not-ready branch, and what a close does.
#include <gtest/gtest.h>

#include "ads/interstitial_ads.h"
#include "ads/sdk/house_ad_overlay.h"
#include "ads_test_support.h"

using namespace corridors;

namespace {

using adstest::AdsFixture;
using Strings = std::vector<std::string>;

// Exercises the interstitial controller through its global instance: when a show is refused, what
// a refusal starts, and what closing the advert resets. Tests write timerCount directly to skip
// the wait, then compare the return value, the log and the number of loads the fake network has
// seen. Frames must be stepped for load results and the advert's events to arrive.
class InterstitialAdsTest : public AdsFixture {
 protected:
  InterstitialAds& ads() { return *InterstitialAds::instance; }
};

TEST_F(InterstitialAdsTest, ShowsOnlyAfterMoreThanFifteenSeconds) {
  startAds();
  ASSERT_NE(InterstitialAds::instance, nullptr);
  ASSERT_STREQ(ads().adState(), "loaded");
  log.clear();
  const std::size_t loads = net->loads.size();

  // The limit is strict: exactly 15 is refused and 15.001 passes. A refusal for the gap is silent
  // and starts no load, unlike the one for a missing advert.
  ads().timerCount = 15.0f;
  EXPECT_FALSE(ads().ShowAd());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(net->loads.size(), loads);
  EXPECT_EQ(sdk->fullScreenShown(), "none");

  ads().timerCount = 15.001f;
  EXPECT_TRUE(ads().ShowAd());
  // The count goes back to zero in the ShowAd call itself, without waiting for a frame.
  EXPECT_EQ(ads().timerCount, 0.0f);
  EXPECT_EQ(log.texts(), Strings{"Ads  Showing interstitial ad."});
  EXPECT_EQ(sdk->fullScreenShown(), "interstitial");

  // The advert's own events follow on the next frame.
  step(1);
  EXPECT_EQ(log.texts(), (Strings{"Ads  Showing interstitial ad.", "Interstitial ad full screen content opened.",
                                  "Interstitial ad recorded an impression.", "Interstitial ad paid 0 USD."}));
}

TEST_F(InterstitialAdsTest, NotReadyStartsALoadThenTheNextSceneStartShowsIt) {
  // Set before the start, so the first load stays pending and the controller has no advert to
  // show.
  net->holdLoads = true;
  startAds();
  ASSERT_EQ(ads().interstitialAd, nullptr);
  log.clear();
  const std::size_t loads = net->loads.size();

  ads().timerCount = 16.0f;
  EXPECT_FALSE(ads().ShowAd());
  // The replacement load begins before the error is logged, hence this order.
  EXPECT_EQ(log.texts(),
            (Strings{"Ads Loading the interstitial ad.", "Ads  Interstitial ad is not ready yet. interstitialAd : "}));
  EXPECT_TRUE(log.hasError("Ads  Interstitial ad is not ready yet. interstitialAd : "));
  ASSERT_EQ(net->loads.size(), loads + 1);
  EXPECT_EQ(net->loads.back().kind, adsdk::AdKind::Interstitial);
  // Since the count stays at 16, the ShowAd call below succeeds as soon as the advert has arrived,
  // with no new wait.
  EXPECT_EQ(ads().timerCount, 16.0f);  // not reset
  EXPECT_STREQ(ads().adState(), "loading");

  net->holdLoads = false;
  net->releaseHeld();
  step(2);
  ASSERT_NE(ads().interstitialAd, nullptr);
  EXPECT_TRUE(ads().ShowAd());
}

TEST_F(InterstitialAdsTest, CloseAfterThreeSecondsResetsTheGapAndReloads) {
  startAds();
  ads().timerCount = 16.0f;
  ASSERT_TRUE(ads().ShowAd());
  step();
  // The game below gets nothing while the advert is up.
  EXPECT_TRUE(eng::input().blocked());
  EXPECT_EQ(eng::Engine::get().ui().blockBelowSortOrder, adsdk::HouseAdOverlay::kSortOrder);
  EXPECT_STREQ(ads().adState(), "showing");

  // 2.9 seconds is still short of the three the close button waits for, and 0.2 more goes past it.
  stepSeconds(2.9);
  EXPECT_FALSE(shown("AdClose"));
  stepSeconds(0.2);
  ASSERT_TRUE(shown("AdClose"));
  const std::size_t loads = net->loads.size();
  log.clear();
  ASSERT_TRUE(press("AdClose"));
  step();
  EXPECT_FALSE(eng::input().blocked());
  EXPECT_EQ(sdk->fullScreenShown(), "none");
  Strings texts = log.texts();
  ASSERT_GE(texts.size(), 3u);
  // Only the first three lines are compared, because the reload started by the close may add more.
  EXPECT_EQ(Strings(texts.begin(), texts.begin() + 3),
            (Strings{"Interstitial ad full screen content closed.", "Interstitial Ad full screen content closed.",
                     "Ads Loading the interstitial ad."}));
  EXPECT_EQ(net->loads.size(), loads + 1);
  // Over three seconds have passed since the show zeroed the count, so a value this small means
  // that time was not carried past the close.
  EXPECT_LT(ads().timerCount, 0.1f);

  // Scene starts in the next 15 seconds show nothing.
  stepSeconds(14.5);
  // With an advert loaded, the refusal below can come only from the gap. About 14.5 seconds have
  // passed, and another 0.6 crosses 15.
  ASSERT_NE(ads().interstitialAd, nullptr);
  EXPECT_FALSE(ads().ShowAd());
  stepSeconds(0.6);
  EXPECT_TRUE(ads().ShowAd());
}

}  // namespace
