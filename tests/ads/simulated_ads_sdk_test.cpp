// The SDK stand-in itself: the simulated network's modes from the config and the order
// of its replies; the consent dialog whose decision lives in its own table of settings.db.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ads/mobile_consent_manager.h"
#include "ads/rewarded_ads.h"
#include "ads/sdk/simulated_ad_network.h"
#include "ads_test_support.h"
#include "platform/native/sqlite_settings_store.h"

using namespace corridors;

namespace {

using adstest::AdsFixture;
namespace fs = std::filesystem;

class SimulatedNetworkTest : public AdsFixture {
 protected:
  // Outcome of each of `n` advert loads: "ok", "network" or "no-fill".
  std::vector<std::string> loads(adsdk::SimulatedAdNetwork& net, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
      net.loadAd({adsdk::AdKind::Rewarded, "u", {}}, [&out](const adsdk::AdLoadReply& r) {
        out.push_back(!r.error ? "ok" : r.error->code == adsdk::kErrorNoFill ? "no-fill" : "network");
      });
    net.update(1e9);
    return out;
  }
};

TEST_F(SimulatedNetworkTest, ModesAndFillFromTheConfig) {
  using V = std::vector<std::string>;
  struct Case {
    std::vector<std::string> sets;
    bool consentFails;
    V outcomes;
  };
  std::vector<Case> cases{
      {{"ads.network=online"}, false, {"ok", "ok", "ok", "ok"}},
      {{"ads.network=offline"}, true, {"network", "network", "network", "network"}},
      // The consent update is the first request and gets through; then every second fails.
      {{"ads.network=flaky"}, false, {"network", "ok", "network", "ok"}},
      {{"ads.fill=0.5"}, false, {"ok", "no-fill", "ok", "no-fill"}},
      {{"ads.fill=0"}, false, {"no-fill", "no-fill", "no-fill", "no-fill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sets[0]);
    eng::config() = eng::Config();
    declareGameConfig(eng::config());
    for (auto& s : c.sets) set(s);
    adsdk::SimulatedAdNetwork net(adsdk::SimulatedNetworkOptions::fromConfig());
    std::optional<adsdk::ConsentInfoReply> consent;
    net.requestConsentInfo({}, [&consent](const adsdk::ConsentInfoReply& r) { consent = r; });
    net.update(0);
    ASSERT_TRUE(consent.has_value());
    EXPECT_EQ(consent->error.has_value(), c.consentFails);
    EXPECT_EQ(loads(net, 4), c.outcomes);
  }
}

TEST_F(SimulatedNetworkTest, LoadTimeAndConsentRegion) {
  set("ads.load_seconds=2.5");
  set("ads.consent_region=other");
  adsdk::SimulatedAdNetwork net(adsdk::SimulatedNetworkOptions::fromConfig());
  bool loaded = false;
  net.loadAd({adsdk::AdKind::Interstitial, "u", {}}, [&loaded](const adsdk::AdLoadReply&) { loaded = true; });
  net.update(2.4);
  EXPECT_FALSE(loaded);
  net.update(2.5);
  EXPECT_TRUE(loaded);

  // Outside the consent region no decision is needed, unless a listed test device asks for the EEA.
  auto required = [&net](const adsdk::ConsentInfoRequest& req) {
    bool r = false;
    net.requestConsentInfo(req, [&r](const adsdk::ConsentInfoReply& reply) { r = reply.consentRequired; });
    net.update(10);
    return r;
  };
  adsdk::ConsentInfoRequest req;
  req.deviceHashedId = adsdk::SimulatedAdsSdk::hashDeviceId("HEADLESS-DEVICE");
  EXPECT_FALSE(required(req));
  req.params.debugSettings =
      adsdk::ConsentDebugSettings{adsdk::DebugGeography::InsideEea, {"0A1B2C3D4E5F60718293A4B5C6D7E8F9"}};
  EXPECT_FALSE(required(req));  // not this device
  req.params.debugSettings->testDeviceHashedIds.push_back(req.deviceHashedId);
  EXPECT_TRUE(required(req));
}

TEST_F(SimulatedNetworkTest, RepliesComeEarliestFirstInRequestOrderAndANewRequestWaits) {
  set("ads.load_seconds=1");
  adsdk::SimulatedAdNetwork net(adsdk::SimulatedNetworkOptions::fromConfig());
  std::vector<std::string> got;
  auto load = [&](const std::string& name) {
    net.loadAd({adsdk::AdKind::Banner, "u", {}}, [&got, name](const adsdk::AdLoadReply&) { got.push_back(name); });
  };
  net.loadAd({adsdk::AdKind::Banner, "u", {}}, [&](const adsdk::AdLoadReply&) {
    got.push_back("first");
    load("asked by the first");  // due a second from now, not in this update
  });
  net.loadConsentForm([&got](const std::optional<adsdk::FormError>&) { got.push_back("form"); });
  load("second");
  net.update(0.5);
  EXPECT_EQ(got, (std::vector<std::string>{"form"}));
  net.update(5);
  EXPECT_EQ(got, (std::vector<std::string>{"form", "first", "second"}));
  net.update(6);
  EXPECT_EQ(got.back(), "asked by the first");
  EXPECT_EQ(got.size(), 4u);
}

// A data directory of its own with a real settings.db.
class ConsentStorageTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    std::string pattern = (fs::temp_directory_path() / "corridors-ads-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    AdsFixture::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A run: the store of the data directory, the SDK from the config, the consent flow.
  void beginRun() {
    freshGame();
    set("ads.test_mode=false");
    set("ads.load_seconds=0");
    eng::setSettings(platform::openSettingsStore(dir));
    adsdk::setSdk(adsdk::SimulatedAdsSdk::fromConfig());
    loadAdsScene();
    step(8);
  }
  std::string dir;
};

TEST_F(ConsentStorageTest, DecisionKeptInItsOwnTableAcrossRuns) {
  beginRun();  // eea: the form is up and the game below is blocked
  ASSERT_TRUE(shown("ConsentAccept"));
  ASSERT_TRUE(shown("ConsentDecline"));
  EXPECT_TRUE(eng::input().blocked());
  EXPECT_FALSE(adsdk::sdk().canRequestAds());
  EXPECT_EQ(eng::collectState()["ads"]["fullScreen"], "consent");
  ASSERT_TRUE(press("ConsentAccept"));
  step(8);
  EXPECT_FALSE(eng::input().blocked());
  EXPECT_TRUE(adsdk::sdk().initialized());
  EXPECT_TRUE(RewardedAds::instance->checkCanShowRewardAds());

  // Second run: no form; the game's own keys hold nothing of the consent.
  beginRun();
  EXPECT_FALSE(shown("ConsentAccept"));
  EXPECT_EQ(adsdk::sdk().consentStatus(), adsdk::ConsentStatus::Obtained);
  EXPECT_TRUE(adsdk::sdk().initialized());
  auto stored = platform::SqliteSettingsStore::open((fs::path(dir) / "settings.db").string(), true);
  ASSERT_TRUE(stored.store);
  EXPECT_EQ(stored.store->all().count("decision"), 0u);
  EXPECT_EQ(stored.store->all().count("required"), 0u);
  EXPECT_EQ(stored.store->openTable(adsdk::SimulatedAdsSdk::kConsentTable)->getInt("decision", 0), 1);

  // Privacy options: declining now turns adverts off.
  showAdsPrivacyOptions();
  step(3);
  ASSERT_TRUE(press("ConsentDecline"));
  step(3);
  EXPECT_FALSE(adsdk::sdk().canRequestAds());
  log.clear();
  RewardedAds::instance->LoadRewardedAd();
  step(3);
  EXPECT_EQ(
      log.count(
          "Rewarded ad failed to load an ad with error : Adverts may not be requested without the player's consent."),
      1);
}

}  // namespace
