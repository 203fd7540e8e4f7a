// The rewarded video: retries while the network is down, the fixed 3-hint
// grant, nothing for an early close, and the expired advert.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/rewarded_ads.h"
#include "ads/sdk/house_ad_overlay.h"
#include "ads_test_support.h"
#include "game/super_int.h"

using namespace corridors;

namespace {

using adstest::AdsFixture;
using adstest::kDt;
using Strings = std::vector<std::string>;

// Times are compared as frame numbers taken from the log, so waits can be checked exactly instead
// of within a tolerance.
class RewardedAdsTest : public AdsFixture {
 protected:
  RewardedAds& ads() { return *RewardedAds::instance; }
  // Matches whole lines only and keeps log order, so entry i is the i-th time the text was logged;
  // a text never logged gives an empty list.
  std::vector<long long> framesOf(const std::string& text) const {
    std::vector<long long> out;
    for (auto& l : log.lines)
      if (l.text == text) out.push_back(l.frame);
    return out;
  }
};

TEST_F(RewardedAdsTest, FailedLoadsRetryOneFramePlusTheDelayUntilTheNetworkReturns) {
  net->offline = true;
  startAds();
  stepSeconds(5);
  const std::string failed = "Rewarded ad failed to load an ad with error : offline";
  std::vector<long long> failures = framesOf(failed);
  std::vector<long long> begins = framesOf("Begin Loading the rewarded ad.");
  ASSERT_GE(failures.size(), 3u);
  EXPECT_TRUE(log.hasError(failed));
  // Each failure is consumed on the next frame, which starts the 1.1 s wait.
  const long long gap = 1 + static_cast<long long>(std::ceil(RewardedAds::kReloadDelaySeconds / kDt));
  // begins[0] is the first load, so the retry after failures[i] is begins[i + 1]. The last failure
  // is left out because the run may end during its wait.
  for (std::size_t i = 0; i + 1 < failures.size(); ++i) {
    ASSERT_GT(begins.size(), i + 1);
    EXPECT_EQ(begins[i + 1] - failures[i], gap) << "retry " << i;
  }

  net->offline = false;
  stepSeconds(3);
  EXPECT_TRUE(ads().checkCanShowRewardAds());
  // The response id checked below ends in this count, which ties the held advert to the latest
  // request.
  const std::size_t loads = net->loads.size();
  stepSeconds(3);
  EXPECT_EQ(net->loads.size(), loads);  // held, no more retries
  EXPECT_EQ(log.count("Rewarded ad loaded with response : ResponseId: fake-" + std::to_string(loads) +
                      ", Network: house-network, Creative: rewarded"),
            1);
}

TEST_F(RewardedAdsTest, EarnedRewardGrantsThreeHintsWhateverItsAmount) {
  for (double amount : {10.0, 1.0, 0.5}) {
    SCOPED_TRACE(amount);
    // gtest sets the fixture up once per test, so each amount rebuilds it by hand; gtest's own
    // TearDown then closes the last one.
    TearDown();
    SetUp();
    // An unset count reads 3, so starting from 0 makes a final 3 prove the grant.
    eng::settings().setInt("Hint_Count", 0);
    net->reward = adsdk::Reward{"coins", amount};
    int shownHints = -1;
    startAds();
    ASSERT_TRUE(ads().checkCanShowRewardAds());
    log.clear();
    ads().ShowRewardedAd([&shownHints](int n) { shownHints = n; });
    EXPECT_TRUE(eng::input().blocked());
    stepSeconds(adsdk::HouseAdOverlay::kVideoSeconds + 0.1);

    const std::string rewarded =
        "Rewarded ad rewarded the user. Type: coins, amount: " + adsdk::formatNumber(amount) + ".";
    ASSERT_EQ(log.count(rewarded), 1);
    EXPECT_EQ(eng::settings().getInt("Hint_Count", -1), 3);
    EXPECT_EQ(ScoreCOntrol::hintCount->Get(), 3);
    EXPECT_EQ(shownHints, 3);
    // A fresh load 1.1 s after the reward, even with the advert still on screen.
    stepSeconds(1.2);
    // No extra frame here: unlike after a failure, the wait starts on the frame of the reward
    // itself.
    EXPECT_EQ(log.frameOf("Begin Loading the rewarded ad.") - log.frameOf(rewarded),
              static_cast<long long>(std::ceil(RewardedAds::kReloadDelaySeconds / kDt)));
    ASSERT_TRUE(press("AdClose"));
    EXPECT_FALSE(eng::input().blocked());
  }
  EXPECT_EQ(adsdk::formatNumber(10.0), "10");
}

TEST_F(RewardedAdsTest, ClosingEarlyGrantsNothingAndReloads) {
  startAds();
  ads().ShowRewardedAd();
  stepSeconds(2);
  ASSERT_TRUE(shown("AdClose"));  // there from the start
  log.clear();
  ASSERT_TRUE(press("AdClose"));
  // A whole video length passes after the close, so a reward still pending would appear in the
  // log.
  stepSeconds(adsdk::HouseAdOverlay::kVideoSeconds);
  Strings texts = log.texts();
  ASSERT_GE(texts.size(), 3u);
  // Just the first three lines are compared, since the new load may log more while the time runs
  // on.
  EXPECT_EQ(Strings(texts.begin(), texts.begin() + 3),
            (Strings{"Rewarded ad full screen content closed.", "Rewarded Ad full screen content closed.",
                     "Begin Loading the rewarded ad."}));
  for (auto& t : texts) EXPECT_EQ(t.rfind("Rewarded ad rewarded the user.", 0), std::string::npos) << t;
  // No key means nothing was saved; the 3 below is what the count reads without one.
  EXPECT_FALSE(eng::settings().hasKey("Hint_Count"));
  EXPECT_EQ(ScoreCOntrol::hintCount->Get(), 3);
}

TEST_F(RewardedAdsTest, ExpiredAdvertLogsGrantsNothingAndLoads) {
  net->lifetimeSeconds = 2;
  startAds();
  stepSeconds(2.5);
  EXPECT_FALSE(ads().checkCanShowRewardAds());
  log.clear();
  const std::size_t loads = net->loads.size();
  ads().ShowRewardedAd();
  // No step comes between the call and this check, so the refusal and the start of the new load
  // both happen inside ShowRewardedAd.
  EXPECT_EQ(log.texts(),
            (Strings{"Error . Dont have Ads show", "Begin Loading the rewarded ad.", "Loading the rewarded ad."}));
  EXPECT_EQ(net->loads.size(), loads + 1);
  EXPECT_EQ(sdk->fullScreenShown(), "none");
  EXPECT_FALSE(eng::input().blocked());
  EXPECT_FALSE(eng::settings().hasKey("Hint_Count"));
}

}  // namespace
