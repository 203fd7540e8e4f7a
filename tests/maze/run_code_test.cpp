#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/run_record.h"
#include "maze/codes/maze_code.h"
#include "maze/runs/run_check.h"
#include "maze/runs/run_code.h"
#include "maze/runs/run_maze.h"

using namespace corridors;

namespace {

RunRecord steps(std::vector<RunStep> s) { return RunRecord{std::move(s)}; }

TEST(RunCode, RecordsRoundTripThroughBytesAndCodes) {
  const std::vector<RunRecord> cases = {
      steps({}),
      steps({{1, RunAction::East}}),
      steps({{215, RunAction::East}, {216, RunAction::Early}, {216, RunAction::West}, {400, RunAction::Undo}}),
      steps(
          {{10, RunAction::Pause}, {5000, RunAction::Resume}, {5001, RunAction::LookWest}, {70000, RunAction::North}}),
  };
  for (const RunRecord& r : cases) {
    RunRecord back;
    std::string why;
    ASSERT_TRUE(unpackRun(packRun(r), back, why)) << why;
    EXPECT_EQ(back.steps, r.steps);
    const RunCodeResult c = decodeRunCode(encodeRunCode(r));
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.run.steps, r.steps);
  }
}

// A 4 x 2 maze: a corridor from the start (0, 0) to the exit (3, 0), and a side cell
// south of (1, 0), so a slide east from the start stops at (1, 0).
struct Grid {
  RunMaze m;
  Grid() {
    m.masks = {{5, 1, 5, 5}, {15, 14, 15, 15}};
    m.begin = {0, 0};
    m.end = {3, 0};
  }
};

TEST(RunCheck, BadRunsSayTheFrameAndWhy) {
  const Grid g;
  struct Case {
    std::vector<RunStep> steps;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{{10, RunAction::North}}, "run: invalid at frame 10: no way north from (0, 0)"},
      {{{10, RunAction::Undo}}, "run: invalid at frame 10: an undo at the start"},
      {{{10, RunAction::East}, {12, RunAction::South}}, "run: invalid at frame 12: a slide south while walking"},
      {{{10, RunAction::East}, {12, RunAction::Undo}}, "run: invalid at frame 12: an undo while walking"},
      {{{10, RunAction::East}}, "run: invalid at frame 10: it ends at (1, 0), not at the exit"},
      {{{10, RunAction::East}, {5, RunAction::East}}, "run: invalid at frame 5: steps out of order"},
      {{{10, RunAction::East}, {40, RunAction::East}, {200, RunAction::West}},
       "run: invalid at frame 200: a step after the win"},
      {{{10, RunAction::East}, {40, RunAction::East}}, "run: ok 1283 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(runCheckLine(checkRun(g.m, steps(c.steps))), c.line);
}

TEST(RunCheck, TurnBackUndoAndPauseCountAsTheGameCounts) {
  const Grid g;
  struct Case {
    const char* name;
    std::vector<RunStep> steps;
    int timeMs, slides;
  };
  const std::vector<Case> cases = {
      // 24 frames a cell; the clock runs from the frame after the first slide to the win
      // (frames 11 to 87 here), standing still while paused.
      {"two slides", {{10, RunAction::East}, {40, RunAction::East}}, 1283, 2},
      {"undo then on",
       {{10, RunAction::East}, {40, RunAction::Undo}, {70, RunAction::East}, {100, RunAction::East}},
       2283,
       4},
      {"paused for a second",
       {{10, RunAction::East}, {20, RunAction::Pause}, {80, RunAction::Resume}, {100, RunAction::East}},
       1283,
       2},
      // Turned back a frame into the walk: back on the start, and on from there.
      {"turned back",
       {{10, RunAction::East}, {11, RunAction::West}, {40, RunAction::East}, {70, RunAction::East}},
       1783,
       4},
  };
  for (const Case& c : cases) {
    const RunCheck r = checkRun(g.m, steps(c.steps));
    EXPECT_TRUE(r.ok && r.won) << c.name << ": " << runCheckLine(r);
    EXPECT_EQ(r.timeMs, c.timeMs) << c.name;
    EXPECT_EQ(r.slides, c.slides) << c.name;
  }
}

TEST(RunCode, BadRunCodesSayWhyInOneLine) {
  const std::string good = encodeRunCode(steps({{10, RunAction::East}}));
  std::string swapped = good;
  std::swap(swapped[1], swapped[2]);
  // A code of the given bytes after version `version`, with its check symbol.
  auto withVersion = [](int version, std::vector<std::uint8_t> bytes) {
    // Rebuilt by hand: 5 bits of version, the bytes, the check.
    const char* alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    std::vector<int> bits;
    for (int i = 4; i >= 0; --i) bits.push_back((version >> i) & 1);
    for (std::uint8_t b : bytes)
      for (int i = 7; i >= 0; --i) bits.push_back((b >> i) & 1);
    while (bits.size() % 5) bits.push_back(0);
    std::string body;
    for (std::size_t i = 0; i < bits.size(); i += 5)
      body += alphabet[bits[i] << 4 | bits[i + 1] << 3 | bits[i + 2] << 2 | bits[i + 3] << 1 | bits[i + 4]];
    for (int c = 0; c < 32; ++c)
      if (decodeRunCode(body + alphabet[c]).error.find("does not check") == std::string::npos)
        return body + alphabet[c];
    return body;
  };
  struct Case {
    std::string code, error;
  };
  const std::vector<Case> cases = {
      {"", "run code: empty"},
      {"1U", "run code: 'U' is not a code symbol"},
      {swapped, "run code: does not check (a symbol is wrong, missing or two are swapped)"},
      {good.substr(0, good.size() - 2) + good.back(),
       "run code: does not check (a symbol is wrong, missing or two are swapped)"},
      {withVersion(2, {0xE0}), "run code: version 2 is newer than this game reads; update the game to race it"},
      {withVersion(0, {0xE0}), "run code: no version 0"},
      {withVersion(1, {0x20}), "run code: truncated"},        // a step whose frames are cut off
      {withVersion(1, {0xFA}), "run code: an unknown step"},  // rare step 6
      {withVersion(1, {0xE0, 0x80}), "run code: too long"},
      {"10AE016", "run code: too long"},  // a stray bit after the end step
      {withVersion(1, {0x02, 0xA0, 0x1C, 0x00}),
       "run code: not written as the game writes runs"},  // 10 frames in two groups
                                                          // bytes after the end step
      {withVersion(1, {0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0}), "run code: a step too far from the one before"},
  };
  for (const Case& c : cases) {
    const RunCodeResult r = decodeRunCode(c.code);
    EXPECT_FALSE(r.ok) << c.code;
    EXPECT_EQ(r.error, c.error) << c.code;
  }
}

}  // namespace
