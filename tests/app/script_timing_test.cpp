// A script sees the same frames whatever the machine's load: a promotion picture that
// decodes on the worker thread arrives at the same frame as one decoded inline.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/drivers.h"
#include "app/game_run.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/image_decode_job.h"
#include "engine/log.h"
#include "platform/headless/headless_platform.h"

using namespace corridors;

namespace {

// Runs one short script on a headless game three times and compares the text it prints: first with
// pictures decoded inline, then with background decoding, idle and with busy threads competing.
// runPromoScript starts a run, swaps in a fake HTTP client with prepared replies and steps the
// script through PlatformDriver and ScriptRunner, while Load supplies the competing threads. The
// inline text is the reference, so the other two must equal it exactly.
const std::string kBase = "http://promo.test/MyAdsControl/index.php?GAME=&PLATFORM=";
// The feed reply is registered under this filled-in address, while the run's setting is kBase,
// where both parameters are empty.
const std::string kFeedUrl = "http://promo.test/MyAdsControl/index.php?GAME=corridors&PLATFORM=ANDROID";

// Busy threads on every core while alive.
class Load {
 public:
  explicit Load(bool on) {
    if (!on) return;
    // hardware_concurrency() may return 0, so the count is raised to 2 before doubling: 0 gives 4
    // threads, 8 gives 16.
    const unsigned n = std::max(2u, std::thread::hardware_concurrency()) * 2;
    for (unsigned i = 0; i < n; ++i)
      threads_.emplace_back([this] {
        volatile unsigned long long x = 0;
        while (!stop_.load(std::memory_order_relaxed)) x = x + 1;
      });
  }
  ~Load() {
    // Set before joining, or the spinning threads would never return.
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// The script's output on a fresh headless run whose feed holds two large pictures.
std::string runPromoScript(bool background, bool loaded) {
  eng::LogCapture quiet;
  eng::headless::HeadlessPlatform platform("");
  GameRun run(platform);
  RunSetup setup;
  setup.sets = {"promo.link=" + kBase};
  std::string error;
  if (run.start(setup, error) != GameRun::Start::Running) return "start: " + error;
  auto client = std::make_unique<eng::FakeHttpClient>();
  static const std::string png = [] {
    eng::Image big;
    big.width = 2048;
    big.height = 2048;
    big.rgba.assign(2048u * 2048u * 4u, 150);
    return eng::encodePng(big);
  }();
  client->respond(kFeedUrl,
                  "A|https://a.example/|http://promo.test/a.png\nB|https://b.example/|http://promo.test/b.png", 200, 2);
  client->respond("http://promo.test/a.png", png, 200, 1);
  client->respond("http://promo.test/b.png", png, 200, 3);
  // The client is moved away here, so its replies have to be registered first.
  eng::setHttp(std::move(client));
  eng::setBackgroundImageDecoding(background);

  std::string script;
  // One state line after each single frame, so a picture arriving even one frame late changes the
  // output.
  for (int i = 0; i < 12; ++i) script += "frames 1\nstate\n";
  std::vector<ScriptCommand> commands;
  ScriptError err;
  if (!parseScript(script, commands, err)) return err.message();
  std::string out;
  {
    // Scoped so the load threads are joined before run.end().
    Load load(loaded);
    PlatformDriver driver(run, platform);
    // Each `state` line as its frame and promotion entries, to keep a failure readable.
    ScriptRunner runner(driver, [&](const std::string& line) {
      const nlohmann::json j = nlohmann::json::parse(line.substr(line.find('{')), nullptr, false);
      out += j.is_object() ? j["frame"].dump() + " " + j["promo"].dump() + "\n" : line + "\n";
    });
    runner.run(commands);
  }
  run.end();
  return out;
}

TEST(ScriptTiming, BackgroundDecodesArriveAtTheSameFrameIdleAndUnderLoad) {
  const std::string inline_ = runPromoScript(false, false);
  // Without this, runs in which no picture arrived could still agree with each other.
  ASSERT_NE(inline_.find("\"loaded\":true,\"name\":\"B\""), std::string::npos) << "the pictures never arrived:\n"
                                                                               << inline_;
  struct Case {
    const char* name;
    bool loaded;
  } cases[] = {{"idle", false}, {"under load", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runPromoScript(true, c.loaded), inline_);
  }
}

}  // namespace
