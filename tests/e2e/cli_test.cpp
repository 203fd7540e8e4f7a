// The command line and headless scripted runs, through the real binary.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_game.h"

namespace {

TEST(Cli, VersionAndHelp) {
  GameRun v = runGame("--version");
  EXPECT_EQ(v.exitCode, 0);
  EXPECT_EQ(v.out.rfind("corridors ", 0), 0u) << v.out;
  GameRun h = runGame("--help");
  EXPECT_EQ(h.exitCode, 0);
  EXPECT_NE(h.out.find("--script FILE"), std::string::npos);
  EXPECT_NE(h.out.find("ads.enabled"), std::string::npos) << "config keys are listed";
}

TEST(Cli, BadArgumentsPrintOneLineAndUsageAndExit2) {
  // The strings cover an unknown option, a mode out of range, --headless alone, a scene without a
  // level, a --set without '=', numbers below the range and an option missing its value.
  for (const char* args : {"--bogus", "--mode 7 --scene Scene --level 1", "--headless", "--scene Scene --mode 1",
                           "--set novalue", "levels --mode -1", "levels --level 0", "--data-dir"}) {
    GameRun r = runGame(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    // The error has to open stderr, ahead of the usage text.
    EXPECT_EQ(r.err.rfind("corridors: ", 0), 0u) << args << ": " << r.err;
  }
}

// An empty data directory is a bad argument, not the per-user directory in disguise.
TEST(Cli, AnEmptyDataDirectoryIsABadArgument) {
  const std::string dir = freshDir("empty-data-dir");
  const std::string script = writeFile(dir, "s.txt", "state\n");
  // Without the quotes the next word would stand in the directory's place. XDG_DATA_HOME moves the
  // per-user directory into the test's own, so that a wrong fallback would not touch real data.
  GameRun r = runGame("--data-dir '' --headless --script " + script, "XDG_DATA_HOME=" + dir + "/home");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err.rfind("corridors: --data-dir needs a directory, got ''\nusage:", 0), 0u) << r.err;
  // The script's state command would print to stdout, so empty output shows that the run never
  // started.
  EXPECT_EQ(r.out, "");
}

// An echoed argument is cut at about 200 characters, so the error stays one readable line.
TEST(Cli, ErrorLinesCutALongArgument) {
  const std::string longText(5000, 'x');
  for (const std::string& args : {"--set " + longText, "--daily " + longText, "--" + longText,
                                  "--headless --script /" + longText, "levels --daily " + longText}) {
    GameRun r = runGame(args);
    EXPECT_EQ(r.exitCode, 2) << args.substr(0, 20);
    const std::string first = r.err.substr(0, r.err.find('\n'));
    // 300 leaves room for the message around the 200 characters that are kept.
    EXPECT_LE(first.size(), 300u) << first.substr(0, 300);
    // Only the first digit is matched because the lengths differ: 5000 for a bare value, 5001 for
    // the path with its slash, 5002 for the option with its dashes.
    EXPECT_NE(first.find("... (5"), std::string::npos) << first.substr(0, 300);
  }
}

TEST(Cli, AScriptThatIsADirectoryOrTooLargeIsABadArgument) {
  const std::string dir = freshDir("script-dir");
  // One byte over 16 MiB. Blank lines are valid in a script, so the size is the only reason to
  // refuse it.
  const std::string big = writeFile(dir, "big.txt", std::string(16u * 1024u * 1024u + 1u, '\n'));
  struct Case {
    std::string script, reason;
  } cases[] = {{dir, "is a directory"}, {big, "is larger than 16 MiB"}};
  for (const Case& c : cases) {
    GameRun r = runGame("--headless --data-dir " + dir + "/data --script " + c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_EQ(r.err.rfind("corridors: cannot read script " + c.script + ": " + c.reason + "\nusage:", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The shipped sixty come first, mode by mode; the mode after the last one printed is
// refused as the command line's range ends there.
TEST(Cli, LevelsPrintsTheWholeCatalogue) {
  GameRun r = runGame("levels");
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream in(r.out);
  std::vector<std::pair<int, int>> levels;
  for (std::string line; std::getline(in, line);) {
    std::istringstream header(line);
    std::string word;
    int mode = -1, level = -1;
    // Only header lines pass. On a row of the maze the number extraction fails, and the && keeps
    // it out of the list.
    if (header >> word >> mode >> level && word == "level") levels.emplace_back(mode, level);
  }
  // Must stop the test when it fails, since the next loop reads the first sixty entries by index.
  ASSERT_GE(levels.size(), 60u);
  // Twenty levels to a mode, with modes counted from 0 and levels from 1: entry 45 is mode 45 / 20
  // = 2, level 45 % 20 + 1 = 6.
  for (size_t i = 0; i < 60; ++i)
    EXPECT_EQ(levels[i], std::make_pair(static_cast<int>(i / 20), static_cast<int>(i % 20) + 1)) << i;
  // Further levels may continue a mode or open the next one at level 1, so (2, 20) may be followed
  // by (2, 21) or (3, 1). This rules out gaps, duplicates and a changed order without fixing how
  // many there are.
  for (size_t i = 60; i < levels.size(); ++i) {
    const auto& [mode, level] = levels[i];
    const auto& [before, beforeLevel] = levels[i - 1];
    EXPECT_TRUE((mode == before && level == beforeLevel + 1) || (mode == before + 1 && level == 1)) << i;
  }
  GameRun one = runGame("levels --mode 0 --level 1");
  EXPECT_EQ(one.out.rfind("level 0 1 20 18 0 9 19 8\nB915795553D3953D5393\n", 0), 0u) << one.out.substr(0, 80);
  // The list is in mode order, so its last entry has the highest mode. With three modes, --mode 2
  // works and --mode 3 is refused with "not in range 0 to 2".
  const int modes = levels.back().first + 1;
  EXPECT_EQ(runGame("levels --mode " + std::to_string(modes - 1) + " --level 1").exitCode, 0);
  GameRun past = runGame("levels --mode " + std::to_string(modes));
  EXPECT_EQ(past.exitCode, 2);
  EXPECT_EQ(past.err.rfind("corridors: --mode: Value " + std::to_string(modes) + " not in range 0 to " +
                               std::to_string(modes - 1) + "\nusage:",
                           0),
            0u)
      << past.err;
}

TEST(Cli, HeadlessScriptPrintsStateAfterTenFrames) {
  std::string dir = freshDir("headless");
  std::string script = writeFile(dir, "s.txt", "frames 10\nstate\n");
  GameRun r = runGame("--headless --data-dir " + dir + "/data --script " + script);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  nlohmann::json s = lastState(r.out);
  // The state command takes no frame of its own, so the count is still the 10 that were asked for.
  EXPECT_EQ(s["frame"], 10);
  // Each frame advances the game by a fixed 1/60 second, giving about 0.167 however long the run
  // really took.
  EXPECT_NEAR(s["time"].get<double>(), 10.0 / 60.0, 1e-3);
  EXPECT_EQ(s["scene"], "Menu");
}

TEST(Cli, ScriptErrorsNameTheLineAndExit2) {
  std::string dir = freshDir("bad-script");
  std::string script = writeFile(dir, "s.txt", "frames 1\n\nfly away\n");
  GameRun r = runGame("--headless --data-dir " + dir + "/data --script " + script);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("script:3: unknown command 'fly'"), std::string::npos) << r.out;
  // A known command whose target is not on the screen fails in the same way as an unknown one,
  // with its line and exit code 2.
  std::string press = writeFile(dir, "p.txt", "press NoSuchButton\n");
  r = runGame("--headless --data-dir " + dir + "/data --script " + press);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("script:1: no shown UI object named 'NoSuchButton'"), std::string::npos) << r.out;
  // For a screenshot in a headless run only the exit code is checked, not the wording.
  std::string shot = writeFile(dir, "q.txt", "screenshot x.png\n");
  r = runGame("--headless --data-dir " + dir + "/data --script " + shot);
  EXPECT_EQ(r.exitCode, 2);
}

}  // namespace
