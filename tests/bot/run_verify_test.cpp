// Recorded wins re-walked: the bot wins all the levels of every mode through the menu
// (keys, swipes, both), and each win's run, checked without the game on the maze of its
// code, ends on the exit with the time and slides the game showed.
#include <gtest/gtest.h>

#include "bot_planner.h"
#include "game/mode_table.h"
#include "game_process.h"
#include "maze/codes/maze_code.h"
#include "maze/runs/run_check.h"
#include "maze/runs/run_code.h"
#include "maze/runs/run_maze.h"

using namespace corridors;

namespace {

struct Case {
  int mode;
  bot::Input how;
  const char* name;
};

class RecordedWins : public ::testing::TestWithParam<Case> {};

TEST_P(RecordedWins, EveryWinReWalksToTheTimeAndSlidesShown) {
  const Case& c = GetParam();
  const int levels = levelCount(c.mode);
  const std::string dir = bot::freshDir(std::string("recorded-") + c.name);
  const std::string script = bot::writeText(dir + "/play.txt", bot::menuRunScript(c.mode, levels, c.how, true, 0));
  const bot::ProcessResult run = bot::runGameScript(dir + "/data", script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = bot::stateLines(run.out);
  ASSERT_EQ(states.size(), static_cast<std::size_t>(levels));
  for (int i = 0; i < levels; ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const nlohmann::json& s = states[static_cast<std::size_t>(i)];
    ASSERT_TRUE(s["run"].is_string()) << s["run"].dump();
    EXPECT_EQ(s["maze"]["code"], encodeLevelCode(c.mode, i + 1));
    const RunCodeResult r = decodeRunCode(s["run"].get<std::string>());
    ASSERT_TRUE(r.ok) << r.error;
    RunMaze maze;
    std::string why;
    ASSERT_TRUE(runMazeOf(decodeMazeCode(s["maze"]["code"].get<std::string>()).code, maze, why)) << why;
    const RunCheck check = checkRun(maze, r.run);
    EXPECT_EQ(runCheckLine(check), "run: ok " + std::to_string(s["attempt"]["timeMs"].get<int>()) + " " +
                                       std::to_string(s["attempt"]["slides"].get<int>()));
    EXPECT_EQ(check.cell, maze.end);
    // About a byte and a half a slide.
    EXPECT_LE(packRun(r.run).size(), 2u * static_cast<std::size_t>(check.slides) + 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RecordedWins,
                         ::testing::Values(Case{0, bot::Input::Keys, "EasyByKeys"},
                                           Case{1, bot::Input::Swipes, "NormalBySwipes"},
                                           Case{2, bot::Input::Mixed, "HardByKeysAndSwipes"}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Runs played with turn-backs, undo, the pause and the undo button, each back at the
// start before the bot wins from there: re-walked, they end where the game ended, with
// its time and slides.
TEST(RecordedRuns, TurnBacksUndoAndPauseReWalkAsPlayed) {
  struct Case {
    const char* name;
    std::string prefix;  // played from the start cell of Easy 1, ending on it again
  };
  const Case cases[] = {
      {"turn-back by key", "key D\nframes 20\nkey A\nwait 1\n"},
      {"turn-back at once", "key D\nframes 1\nkey A\nwait 1\n"},
      {"turn-back by swipe", "swipe 360 640 560 640\nframes 14\nswipe 360 640 160 640\nwait 1.2\n"},
      {"undo", "key D\nwait 1.2\nkey U\nwait 1.2\n"},
      {"undo asked during the walk", "key D\nframes 10\nkey U\nwait 2\n"},
      {"undo button", "key D\nwait 1.2\npress ButtonUndo\nwait 1.2\n"},
      {"pause during a walk",
       "key D\nframes 10\npress ButtonPause\nframes 40\npress ButtonReSume\nwait 1.2\nkey A\nwait 1.2\n"},
  };
  const auto grid = bot::loadGrid(0, 1);
  ASSERT_TRUE(grid);
  const auto plan = bot::planSlides(*grid, grid->begin);
  ASSERT_TRUE(plan);
  const std::string dir = bot::freshDir("recorded-runs");
  RunMaze maze;
  std::string why;
  ASSERT_TRUE(runMazeOf(decodeMazeCode(encodeLevelCode(0, 1)).code, maze, why));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script =
        bot::writeText(dir + "/s.txt", "wait " + std::to_string(bot::kStartSeconds) + "\n" + c.prefix + "state\n" +
                                           bot::playLines(*plan, bot::Input::Keys) + "wait 1\nstate\n");
    const bot::ProcessResult run =
        bot::runGameScript(dir + "/data", script, {"--scene", "Scene", "--mode", "0", "--level", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = bot::stateLines(run.out);
    ASSERT_EQ(states.size(), 2u);
    ASSERT_EQ(states[0]["player"]["cell"], nlohmann::json::array({grid->begin.x, grid->begin.z}))
        << "the prefix does not end on the start";
    const nlohmann::json& s = states[1];
    ASSERT_TRUE(s["run"].is_string()) << s["panels"].dump();
    const RunCodeResult r = decodeRunCode(s["run"].get<std::string>());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(runCheckLine(checkRun(maze, r.run)), "run: ok " + std::to_string(s["attempt"]["timeMs"].get<int>()) +
                                                       " " + std::to_string(s["attempt"]["slides"].get<int>()));
  }
}

}  // namespace
