// The start-up every platform shares, on the headless platform (whose recording renderer
// shows what the world draws) and on the platform template as a new platform copies it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drivers.h"
#include "app/game_run.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/headless/headless_platform.h"
#include "platform/template/template_platform.h"

using namespace corridors;

namespace {

using corridors::GameRun;

class QuietLog : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::setLogSink([this](eng::LogLevel, const std::string& text) { lines.push_back(text); });
  }
  void TearDown() override { eng::setLogSink(previous_); }

  // Runs `script` on a started run; false with the runner's output on a failing line.
  static int runScript(GameRun& run, eng::Platform& platform, const std::string& script, std::string& out) {
    std::vector<corridors::ScriptCommand> commands;
    corridors::ScriptError err;
    if (!corridors::parseScript(script, commands, err)) {
      out = err.message();
      return 2;
    }
    corridors::PlatformDriver driver(run, platform);
    corridors::ScriptRunner runner(driver, [&](const std::string& line) { out += line + "\n"; });
    return runner.run(commands);
  }

  std::vector<std::string> lines;

 private:
  eng::LogSink previous_;
};

using HeadlessRun = QuietLog;

// The play scene, drawn frame by frame into the recording renderer: the hint's markers
// show up as draws for their 4 seconds, and a new screen size reaches the drawn frame.
TEST_F(HeadlessRun, TheRecordedFramesFollowWhatTheWorldShows) {
  eng::headless::HeadlessPlatform platform("");
  GameRun run(platform);
  corridors::RunSetup setup;
  setup.sets = {"ads.enabled=false"};
  setup.mode = 0;
  setup.level = 1;
  std::string error, out;
  ASSERT_EQ(run.start(setup, error), GameRun::Start::Running) << error;
  const eng::headless::RecordingRenderer& rec = platform.recorder();
  ASSERT_EQ(runScript(run, platform, "wait 6\n", out), 0) << out;
  const eng::headless::RecordedFrame before = rec.last();
  EXPECT_EQ(before.width, 720);
  EXPECT_EQ(before.height, 1280);
  EXPECT_GE(before.cameras, 1);
  EXPECT_GT(before.items, 0);
  EXPECT_GT(before.uiVertices, 0);

  ASSERT_EQ(runScript(run, platform, "press ButtonShowHintList\nframes 3\n", out), 0) << out;
  const eng::headless::RecordedFrame hinted = rec.last();
  EXPECT_GE(hinted.items, before.items + 149) << "one marker or more per path cell of Easy 1";
  EXPECT_GT(hinted.groups, before.groups);
  EXPECT_EQ(rec.stats().instances, hinted.items);

  ASSERT_EQ(runScript(run, platform, "wait 5\nscreen 360 640\nframes 2\n", out), 0) << out;
  EXPECT_EQ(rec.last().items, before.items) << "the markers hidden again";
  EXPECT_EQ(rec.last().width, 360);
  EXPECT_EQ(rec.last().height, 640);

  std::string shot;
  EXPECT_EQ(runScript(run, platform, "screenshot a.png\n", shot), 2);
  EXPECT_NE(shot.find("screenshot needs the window (this run is headless)"), std::string::npos) << shot;
  run.end();
}

using TemplateRun = QuietLog;

// The least a platform can be (no window, network, sound or threads) still runs the
// game: it opens on the menu, plays into a level, and says once what it skips.
TEST_F(TemplateRun, APlatformWithNothingButAScreenRunsTheGame) {
  eng::templ::TemplatePlatform platform;
  GameRun run(platform);
  corridors::RunSetup setup;
  setup.sets = {"ads.enabled=false"};
  std::string error, out;
  ASSERT_EQ(run.start(setup, error), GameRun::Start::Running) << error;
  EXPECT_EQ(eng::Engine::get().sceneName(), "Menu");
  ASSERT_EQ(runScript(run, platform, "frames 30\npress ButtonEasy\nframes 30\npress Level 1\nwait 6\n", out), 0) << out;
  EXPECT_EQ(eng::Engine::get().sceneName(), "Scene");
  int skips = 0;
  for (const std::string& l : lines) skips += l.rfind("platform: ", 0) == 0;
  EXPECT_EQ(skips, 2);
  run.end();
}

// The config's layers in their order: the files over the defaults, then each `--set`
// line over the files, the later line winning; without a first scene the scenes are
// registered for the caller to open.
TEST_F(TemplateRun, TheSetLinesGoOverTheConfigFilesAndTheFilesOverTheDefaults) {
  eng::templ::TemplatePlatform platform;
  GameRun run(platform);
  corridors::RunSetup setup;
  setup.readConfigFiles = [](eng::Config& cfg) {
    cfg.set("ads.keyword=from-file");
    cfg.set("promo.game=from-file");
  };
  setup.sets = {"ads.enabled=false", "promo.game=first", "promo.game=set"};
  setup.firstScene = false;
  std::string error;
  ASSERT_EQ(run.start(setup, error), GameRun::Start::Running) << error;
  EXPECT_EQ(eng::config().getString("ads.keyword"), "from-file");
  EXPECT_EQ(eng::config().getString("promo.game"), "set");
  EXPECT_FALSE(eng::config().getBool("ads.enabled"));
  EXPECT_EQ(eng::Engine::get().sceneName(), "");
  EXPECT_TRUE(eng::Engine::get().loadSceneNow("Menu"));
  run.end();
}

}  // namespace
