// Maze codes on the command line: `levels --maze`, `--maze` in a scripted run, and bad
// codes refused in one line with exit 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "run_game.h"

namespace {

// Codes of Hard 20, the daily maze of 2027-01-04 and an 8 x 6 hand-made maze: a change
// of the format breaks every shared link, so they are written out here.
constexpr const char* kHard20 = "102MN";
constexpr const char* kDaily = "115MN401";
constexpr const char* kHandMade = "12860075ZZ8SJA8BB26MMY";

TEST(MazeCodeRun, LevelsPrintsTheMazeOfACodeAsLevelsDoes) {
  struct Case {
    std::string code, same;
  } cases[] = {{kHard20, "levels --mode 2 --level 20"},
               {"1-02mn", "levels --mode 2 --level 20"},
               {kDaily, "levels --daily 2027-01-04"}};
  for (const Case& c : cases) {
    GameRun r = runGame("levels --maze " + c.code);
    EXPECT_EQ(r.exitCode, 0) << c.code << r.err;
    EXPECT_EQ(r.out, runGame(c.same).out) << c.code;
  }
  GameRun hand = runGame("levels --maze " + std::string(kHandMade));
  EXPECT_EQ(hand.exitCode, 0);
  EXPECT_EQ(hand.out.rfind("level 0 0 8 6 0 0 7 5\n15555553\n", 0), 0u) << hand.out;
}

TEST(MazeCodeRun, BadCodesAreOneLineAndExit2) {
  struct Case {
    std::string args, err;
  } cases[] = {
      {"--maze 102MP", "corridors: maze code: does not check (a symbol is wrong, missing or two are swapped)\n"},
      {"levels --maze 10U", "corridors: maze code: 'U' is not a code symbol\n"},
      {"--maze ''", "corridors: maze code: empty\n"},
  };
  for (const Case& c : cases) {
    GameRun r = runGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
  GameRun both = runGame("--maze " + std::string(kHard20) + " --daily 2027-01-04");
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_NE(both.err.find("usage:"), std::string::npos);
}

TEST(MazeCodeRun, AScriptedRunOpensTheMazeAndShowsItsCode) {
  const std::string dir = freshDir("maze-code-run");
  const std::string script = writeFile(dir, "s.txt", "frames 20\nstate\n");
  struct Case {
    std::string code;
    int mode, level;
  } cases[] = {{kHard20, 2, 20}, {kDaily, 1, 0}, {kHandMade, 0, 0}};
  for (const Case& c : cases) {
    GameRun r = runGame("--headless --data-dir " + dir + "/data --script " + script + " --maze " + c.code);
    ASSERT_EQ(r.exitCode, 0) << c.code << r.err;
    const nlohmann::json s = lastState(r.out);
    EXPECT_EQ(s["scene"], "Scene") << c.code;
    EXPECT_EQ(s["maze"]["code"], c.code);
    EXPECT_EQ(s["mode"], c.mode);
    EXPECT_EQ(s["level"], c.level);
  }
  // The menu has no maze being played.
  GameRun menu = runGame("--headless --data-dir " + dir + "/data --script " + script);
  EXPECT_TRUE(lastState(menu.out)["maze"]["code"].is_null());
}

}  // namespace

namespace {

// `corridors verify`: a won run is ok with its time and slides, a bad one says where and why.
TEST(VerifyRun, PrintsOkOrTheFrameAndWhy) {
  const std::string dir = freshDir("verify-run");
  // Easy 1 from its start: East, South, ... as the scripted run below plays it.
  const std::string script = writeFile(dir, "s.txt", "wait 3.6\nkey D\nwait 1.2\nstate\n");
  GameRun r =
      runGame("--headless --data-dir " + dir + "/data --script " + script + " --scene Scene --mode 0 --level 1");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(lastState(r.out)["run"].is_null()) << "no run before a win";
  struct Case {
    std::string args, out;
    int exitCode;
  } cases[] = {
      // A 4 x 2 hand-made maze: its start (0, 0) a slide from (1, 0), two from the exit (3, 0).
      {"verify --maze 12420030WA1ZRY --run 14A2F7005", "run: ok 1283 2\n", 0},
      {"verify --maze 12420030WA1ZRY --run 14AE00G", "run: invalid at frame 10: it ends at (1, 0), not at the exit\n",
       2},
      {"verify --maze 12420030WA1ZRY --run 10AE004", "run: invalid at frame 10: no way north from (0, 0)\n", 2},
      {"verify --maze 10U --run 1", "", 2},
      {"verify --maze " + std::string(kHard20) + " --run 1U",
       "run: invalid at frame 0: run code: 'U' is not a code symbol\n", 2},
  };
  for (const Case& c : cases) {
    GameRun v = runGame(c.args);
    EXPECT_EQ(v.exitCode, c.exitCode) << c.args;
    EXPECT_EQ(v.out, c.out) << c.args;
  }
  EXPECT_EQ(runGame("verify --maze 10U --run 1").err, "corridors: maze code: 'U' is not a code symbol\n");
  EXPECT_EQ(runGame("verify --maze 102MN").exitCode, 2) << "--run is needed";
}

}  // namespace
