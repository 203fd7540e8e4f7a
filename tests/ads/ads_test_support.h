#pragma once
// Shared by the advert tests: a fake network at the SDK stand-in's edge, a log
// that remembers the frame of each line, and a fixture on a fresh engine with
// the game's config and our simulated SDK over the fake network. Frame time is
// the clock: tests step frames of 1/64 s (exact in binary, so waits land on
// predictable frames).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_setup.h"
#include "ads/sdk/ad_network.h"
#include "ads/sdk/simulated_ads_sdk.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/config_schema.h"
#include "game/score_control.h"
#include "support/fresh_game_test.h"

namespace corridors {

namespace adstest {

constexpr float kDt = 1.0f / 64.0f;

// Answers at its next poll (so, through the SDK, on a later frame), and records
// every request. `holdLoads` keeps advert replies back until released.
class FakeAdNetwork : public adsdk::AdNetwork {
 public:
  struct State {
    std::vector<adsdk::ConsentInfoRequest> consentRequests;
    std::vector<adsdk::AdLoadRequest> loads;
    int formLoads = 0;
    std::optional<adsdk::FormError> consentError;
    std::optional<adsdk::FormError> formError;
    bool consentRequired = false;
    bool offline = false;  // every advert load fails with a network error
    bool holdLoads = false;
    double lifetimeSeconds = 3600;
    adsdk::Reward reward{"coins", 10};
    std::vector<std::function<void()>> due;
    std::vector<std::function<void()>> held;
    void releaseHeld() {
      for (auto& f : held) due.push_back(std::move(f));
      held.clear();
    }
  };
  explicit FakeAdNetwork(std::shared_ptr<State> s) : s_(std::move(s)) {}

  void requestConsentInfo(const adsdk::ConsentInfoRequest& request,
                          std::function<void(const adsdk::ConsentInfoReply&)> done) override {
    s_->consentRequests.push_back(request);
    adsdk::ConsentInfoReply reply{s_->consentError, s_->consentRequired};
    s_->due.push_back([done, reply] { done(reply); });
  }
  void loadConsentForm(std::function<void(const std::optional<adsdk::FormError>&)> done) override {
    ++s_->formLoads;
    auto error = s_->formError;
    s_->due.push_back([done, error] { done(error); });
  }
  void loadAd(const adsdk::AdLoadRequest& request, std::function<void(const adsdk::AdLoadReply&)> done) override {
    s_->loads.push_back(request);
    adsdk::AdLoadReply reply;
    if (s_->offline) {
      reply.error = adsdk::LoadAdError{{adsdk::kErrorNetwork, "house-ads", "offline"}, {}};
    } else {
      reply.response.responseId = "fake-" + std::to_string(s_->loads.size());
      reply.response.creative = adsdk::adKindName(request.kind);
      reply.reward = s_->reward;
      reply.lifetimeSeconds = s_->lifetimeSeconds;
    }
    auto f = [done, reply] { done(reply); };
    (s_->holdLoads ? s_->held : s_->due).push_back(f);
  }
  void update(double) override {
    auto now = std::move(s_->due);
    s_->due.clear();
    for (auto& f : now) f();
  }

 private:
  std::shared_ptr<State> s_;
};

// Every log line with the frame it was written in.
class FrameLog {
 public:
  struct Line {
    eng::LogLevel level;
    std::string text;
    long long frame;
  };
  // The sink never asks the engine (lines also come while an engine is torn
  // down); the fixture tells it the frame being stepped.
  FrameLog() {
    previous_ = eng::setLogSink([this](eng::LogLevel level, const std::string& text) {
      lines.push_back({level, text, frame});
    });
  }
  ~FrameLog() { eng::setLogSink(previous_); }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // The game's lines, without the SDK's own notes ("ads: ...").
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.text.rfind("ads: ", 0) != 0) out.push_back(l.text);
    return out;
  }
  int count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines) n += l.text == text;
    return n;
  }
  // Frame of the n-th line with this text, or -1.
  long long frameOf(const std::string& text, int n = 0) const {
    for (auto& l : lines)
      if (l.text == text && n-- == 0) return l.frame;
    return -1;
  }
  bool hasError(const std::string& text) const {
    for (auto& l : lines)
      if (l.level == eng::LogLevel::Error && l.text == text) return true;
    return false;
  }
  void clear() { lines.clear(); }
  std::vector<Line> lines;
  long long frame = 0;

 private:
  eng::LogSink previous_;
};

class AdsFixture : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    log.clear();
    net = std::make_shared<FakeAdNetwork::State>();
    auto store = std::make_unique<eng::MemorySettingsStore>();
    consentStore = store.get();
    sdk = std::make_shared<adsdk::SimulatedAdsSdk>(std::make_unique<FakeAdNetwork>(net), std::move(store));
    adsdk::setSdk(sdk);
  }
  void TearDown() override { FreshGameTest::TearDown(); }

  void set(const std::string& assignment) { ASSERT_TRUE(eng::config().set(assignment)) << assignment; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      log.frame = eng::time().frame + 1;
      eng::Engine::get().step(kDt);
    }
  }
  void stepSeconds(double seconds) { step(static_cast<int>(std::ceil(seconds / kDt - 1e-9))); }
  long long frame() const { return eng::time().frame; }

  // installAds() in a scene named "AdsTest" (what each scene's set-up does), loaded now.
  void loadAdsScene() {
    eng::Engine::get().registerScene("AdsTest", [] { installAds(); });
    eng::Engine::get().loadSceneNow("AdsTest");
  }
  // The consent flow run to the first loads: no decision needed, test path off.
  void startAds() {
    set("ads.test_mode=false");
    loadAdsScene();
    step(8);
  }

  // Clicks the shown, interactable button of that name through the UI, as a finger would.
  bool press(const std::string& name) {
    eng::GameObject* o = eng::world().find(name);
    if (!o) return false;
    auto* rt = o->getComponent<eng::RectTransform>();
    auto* b = o->getComponent<eng::Button>();
    if (!rt || !b || !b->interactable) return false;
    glm::vec2 p = rt->screenRect().center();
    eng::input().pointerDown(7, p);
    step();
    eng::input().pointerUp(7, p);
    step();
    return true;
  }
  bool shown(const std::string& name) const { return eng::world().find(name) != nullptr; }

  std::shared_ptr<FakeAdNetwork::State> net;
  std::shared_ptr<adsdk::SimulatedAdsSdk> sdk;
  eng::SettingsStore* consentStore = nullptr;  // owned by sdk
  FrameLog log;
};

}  // namespace adstest

}  // namespace corridors
