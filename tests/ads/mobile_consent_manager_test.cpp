// The consent flow: both paths' requests and logs, the ways it ends early, the
// copy made by a second scene load, and the first loads at the end of the
// initialisation frame.
#include <gtest/gtest.h>

#include "ads/interstitial_ads.h"
#include "ads/mobile_consent_manager.h"
#include "ads/rewarded_ads.h"
#include "ads_test_support.h"
#include "engine/render/renderer.h"

using namespace corridors;

namespace {

using adstest::AdsFixture;
using Strings = std::vector<std::string>;

// Follows consent from the request sent at scene start, through SDK initialisation, to the first
// interstitial and rewarded loads. The parameterised fixture runs that path with test mode on and
// off, and the plain one covers early endings, a second scene load, frame order and the state
// report. The checks rest on three shared records: the captured log with its levels and frames,
// the requests kept by the fake network, and the SDK's own state. Settings and network answers
// have to be in place before the scene loads, because the request goes out when the scene starts.
class ConsentPathTest : public AdsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentPathTest, RequestsLogsAndFirstLoads) {
  const bool testMode = GetParam();
  set(std::string("ads.test_mode=") + (testMode ? "true" : "false"));
  loadAdsScene();
  step();  // starts: the consent request goes out
  ASSERT_EQ(net->consentRequests.size(), 1u);
  const adsdk::ConsentRequestParameters& p = net->consentRequests[0].params;
  EXPECT_FALSE(p.tagForUnderAgeOfConsent);
  EXPECT_TRUE(sdk->eventsOnFrameThread());
  if (testMode) {
    // Only test mode logs the device and attaches debug settings. The request is read after the
    // first step, before its answer has led to further lines.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0].text, "Device ID:HEADLESS-DEVICE");
    ASSERT_TRUE(p.debugSettings.has_value());
    EXPECT_EQ(p.debugSettings->geography, adsdk::DebugGeography::InsideEea);
    EXPECT_EQ(p.debugSettings->testDeviceHashedIds,
              (Strings{"9F2C6A1B3D4E5F60718293A4B5C6D7E8", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"}));
  } else {
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(p.debugSettings.has_value());
  }

  step(8);
  Strings expected;
  if (testMode) expected.push_back("Device ID:HEADLESS-DEVICE");
  // Both loads begin before either response is logged, so the order is start, start, response,
  // response. Apart from the device line the two modes log the same text.
  Strings rest{
      "Ads Consent Check OK CanRequestAds",
      "Ads Consent Check OK",
      "Ads Loading the interstitial ad.",
      "Begin Loading the rewarded ad.",
      "Loading the rewarded ad.",
      "Ads  Interstitial ad loaded with response : ResponseId: fake-1, Network: house-network, Creative: interstitial",
      "Rewarded ad loaded with response : ResponseId: fake-2, Network: house-network, Creative: rewarded"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(log.texts(), expected);

  // The controllers use the test units only in test mode; the keyword goes with interstitials only.
  ASSERT_EQ(net->loads.size(), 2u);
  // The suffix is added to the setting's name: ads.interstitial_unit becomes
  // ads.interstitial_unit_test in test mode. The two settings hold the unit ids compared below.
  const std::string suffix = testMode ? "_test" : "";
  EXPECT_EQ(net->loads[0].adUnitId, eng::config().getString("ads.interstitial_unit" + suffix));
  EXPECT_EQ(net->loads[1].adUnitId, eng::config().getString("ads.rewarded_unit" + suffix));
  EXPECT_EQ(net->loads[0].request.keywords, (std::set<std::string>{"maze-game"}));
  EXPECT_TRUE(net->loads[1].request.keywords.empty());
}

// Bool() yields false and true, so the suite has two instances, and the lambda names them by mode
// instead of by number.
INSTANTIATE_TEST_SUITE_P(BothPaths, ConsentPathTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TestPath" : "RealPath"; });

class ConsentFlowTest : public AdsFixture {};

TEST_F(ConsentFlowTest, EndsEarlyOnErrorsAndRefusal) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool pressDecline;
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
  };
  const auto I = eng::LogLevel::Info, E = eng::LogLevel::Error;
  // Each case lists the full log it expects, with levels. The refusal expects none, as declining
  // is an answer and not an error.
  std::vector<Case> cases{
      {"update fails",
       [this] {
         net->consentError = adsdk::FormError{2, "no network"};
       },
       false,
       {{I, "Consent Handle the error."}, {E, " Consent Error:no network"}}},
      {"form fails",
       [this] {
         net->consentRequired = true;
         // The message is joined straight onto the prefix with no space between, so the logged
         // line reads "Consent gathering failedform unreachable".
         net->formError = adsdk::FormError{2, "form unreachable"};
       },
       false,
       {{E,
         "Consent gathering failed"
         "form unreachable"}}},
      {"player declines", [this] { net->consentRequired = true; }, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is rebuilt by hand so that a case does not inherit the log, requests or consent
    // answer of the one before. The arrange step must follow SetUp and come before the scene load
    // that sends the request.
    TearDown();
    SetUp();
    set("ads.test_mode=false");
    c.arrange();
    loadAdsScene();
    step(8);
    if (c.pressDecline) {
      ASSERT_TRUE(shown("ConsentDecline"));
      ASSERT_TRUE(press("ConsentDecline"));
    }
    // The long run of frames gives a retry or a late load time to show itself before the counts
    // are checked.
    step(120);
    std::vector<std::pair<eng::LogLevel, std::string>> got;
    for (auto& l : log.lines) got.emplace_back(l.level, l.text);
    EXPECT_EQ(got, c.lines);
    EXPECT_FALSE(sdk->initialized());
    EXPECT_TRUE(net->loads.empty());
    EXPECT_EQ(net->consentRequests.size(), 1u);  // never retried
  }
  // The refusal is the player's, kept by the stand-in.
  EXPECT_EQ(consentStore->getInt("decision", 0), 2);
  EXPECT_FALSE(sdk->canRequestAds());
}

TEST_F(ConsentFlowTest, SecondSceneLoadMakesACopyThatDoesNothing) {
  startAds();
  // The addresses are kept to prove that the same three objects survive the second load, not just
  // that some instance exists.
  MobileConsentManager* first = MobileConsentManager::instance;
  ASSERT_NE(first, nullptr);
  InterstitialAds* interstitial = InterstitialAds::instance;
  RewardedAds* rewarded = RewardedAds::instance;
  ASSERT_EQ(net->loads.size(), 2u);
  log.clear();

  eng::Engine::get().loadScene("AdsTest");
  step(120);
  EXPECT_EQ(MobileConsentManager::instance, first);
  EXPECT_EQ(InterstitialAds::instance, interstitial);
  EXPECT_EQ(RewardedAds::instance, rewarded);
  // Destroyed objects can still be in the world's list, so they are skipped and only live managers
  // are counted.
  int managers = 0;
  for (auto& o : eng::world().objects())
    if (!o->isDestroyed() && o->getComponent<MobileConsentManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(net->consentRequests.size(), 1u);
  EXPECT_EQ(net->loads.size(), 2u);
  EXPECT_TRUE(log.texts().empty());
}

// Logs "render" when the frame is drawn, which comes after the routines and
// before the end-of-frame routines.
class RenderProbe : public eng::Renderer {
 public:
  // Writing to the same log puts a marker between what ran before drawing and what ran after it.
  void render(const eng::RenderFrame&) override { eng::logInfo("render"); }
  bool readPixels(eng::Image&) override { return false; }
  eng::RenderStats stats() const override { return {}; }
  void setBatching(bool) override {}
};

TEST_F(ConsentFlowTest, FirstLoadsAtTheEndOfTheInitialisationFrame) {
  RenderProbe probe;
  set("ads.test_mode=false");
  loadAdsScene();
  eng::Engine::get().setRenderer(&probe);
  step(8);
  // The probe lives on this test's stack, so the engine must let go of it before the function can
  // return, and the ASSERT below may return early.
  eng::Engine::get().setRenderer(nullptr);
  const long long f = log.frameOf("Ads Consent Check OK");
  ASSERT_GT(f, 0);
  Strings inFrame;
  for (auto& l : log.lines)
    if (l.frame == f) inFrame.push_back(l.text);
  // The loads come after the "render" marker, which places them in the end-of-frame part. The
  // "CanRequestAds" line is not in this list, so it was logged in a different frame from the
  // initialisation line.
  EXPECT_EQ(inFrame, (Strings{"Ads Consent Check OK", "render", "Ads Loading the interstitial ad.",
                              "Begin Loading the rewarded ad.", "Loading the rewarded ad."}));
}

TEST_F(ConsentFlowTest, StateReportAndAdsOff) {
  startAds();
  nlohmann::json ads = eng::collectState()["ads"];
  EXPECT_EQ(ads["consent"], "not_required");
  EXPECT_EQ(ads["canRequestAds"], true);
  EXPECT_EQ(ads["initialized"], true);
  EXPECT_EQ(ads["fullScreen"], "none");
  EXPECT_EQ(ads["banner"], "none");
  EXPECT_EQ(ads["interstitial"], "loaded");
  EXPECT_EQ(ads["rewarded"], "loaded");

  // The first half needs a full start and the second a game with adverts off from its first frame,
  // so the fixture is rebuilt between them.
  TearDown();
  SetUp();
  set("ads.enabled=false");
  loadAdsScene();
  step(60);
  EXPECT_EQ(MobileConsentManager::instance, nullptr);
  EXPECT_EQ(InterstitialAds::instance, nullptr);
  EXPECT_EQ(RewardedAds::instance, nullptr);
  EXPECT_EQ(addMenuBanner(), nullptr);
  // With adverts off the scene leaves no live object at all, and the report shrinks to the single
  // "enabled" key.
  EXPECT_EQ(eng::world().liveCount(), 0u);
  EXPECT_EQ(eng::collectState()["ads"], nlohmann::json({{"enabled", false}}));
}

}  // namespace
