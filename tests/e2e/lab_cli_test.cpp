// `corridors levels --lab` and `levels --rate` through the real binary.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

// getline drops each newline and a final one adds no empty entry, so the vector's size is the
// number of lines printed.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(LabCli, LabPrintsTheMazeAsALevelThenItsCodeAndRating) {
  GameRun r = runGame("levels --lab 10,10,50,0,1");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto out = lines(r.out);
  ASSERT_EQ(out.size(), 14u) << r.out;  // header, 10 rows, path, code, rating
  // After mode -1 and level 0 come the width and height, then two cells on opposite edges: (0, 5)
  // and (9, 4) in this 10 x 10 maze.
  EXPECT_EQ(out[0], "level -1 0 10 10 0 5 9 4");
  EXPECT_EQ(out[1], "9539555553");
  EXPECT_EQ(out[11].rfind("path ", 0), 0u);
  ASSERT_EQ(out[12].rfind("code: ", 0), 0u) << out[12];
  EXPECT_LE(out[12].size(), 6u + 16u) << "at most 16 symbols";
  EXPECT_EQ(out[13], "rating: 3.8 par: 14 decisions: 6");
  // The same five values must give the same bytes again; the seed is the only source of chance.
  EXPECT_EQ(runGame("levels --lab 10,10,50,0,1").out, r.out);
  // The code opens the same maze.
  GameRun byCode = runGame("levels --maze " + out[12].substr(6));
  ASSERT_EQ(byCode.exitCode, 0) << byCode.err;
  std::string maze;
  for (int i = 0; i < 12; ++i) maze += out[static_cast<std::size_t>(i)] + "\n";
  EXPECT_EQ(byCode.out, maze);
  // A wide, low maze at the largest seed: with height 6 the edge cells sit at y 3 and y 2, and the
  // far x is 30 - 1 = 29.
  EXPECT_EQ(lines(runGame("levels --lab 30,6,0,100,4294967295").out)[0], "level -1 0 30 6 0 3 29 2");
}

TEST(LabCli, BadLabValuesAreOneLineAndExit2) {
  struct Case {
    const char* args;
    const char* line;
  };
  // Each number is one step outside its range. Seeds -1 and 4294967296 would wrap to 4294967295
  // and 0 in 32 unsigned bits, so they must be refused before any narrowing.
  const Case cases[] = {
      {"levels --lab 5,10,50,0,1", "corridors: width must be 6 to 30, got 5"},
      {"levels --lab 10,31,50,0,1", "corridors: height must be 6 to 30, got 31"},
      {"levels --lab 10,10,101,0,1", "corridors: straightness must be 0 to 100, got 101"},
      {"levels --lab 10,10,50,-1,1", "corridors: loops must be 0 to 100, got -1"},
      {"levels --lab 10,10,50,0,-1", "corridors: seed must be 0 to 4294967295, got -1"},
      {"levels --lab 10,10,50,0,4294967296", "corridors: seed must be 0 to 4294967295, got 4294967296"},
      {"levels --lab 10,10,50,0", "corridors: --lab needs W,H,STRAIGHT,LOOPS,SEED (five integers), got '10,10,50,0'"},
      {"levels --lab 10,10,50,0,1,2",
       "corridors: --lab needs W,H,STRAIGHT,LOOPS,SEED (five integers), got '10,10,50,0,1,2'"},
      {"levels --lab 10,x,50,0,1", "corridors: --lab needs W,H,STRAIGHT,LOOPS,SEED (five integers), got '10,x,50,0,1'"},
      {"levels --lab 10,,50,0,1", "corridors: --lab needs W,H,STRAIGHT,LOOPS,SEED (five integers), got '10,,50,0,1'"},
      {"levels --lab 10,10,50,0,1 --rate", "corridors: levels takes one of --daily, --lab, --rate and --maze"},
      {"levels --rate --mode 0", "corridors: levels --rate goes without --mode and --level"},
  };
  for (const Case& c : cases) {
    GameRun r = runGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    // Compares up to the first newline; without one, find gives npos and substr keeps the whole
    // text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.line) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

TEST(LabCli, RatePrintsALinePerBuiltInLevel) {
  GameRun r = runGame("levels --rate");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto out = lines(r.out);
  ASSERT_EQ(out.size(), 60u);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::istringstream in(out[i]);
    std::string level, rating, r, par, p, decisions, d;
    int mode = -1, number = -1;
    in >> level >> mode >> number >> rating >> r >> par >> p >> decisions >> d;
    // Labels and values alternate, so joining the four labels checks the line's layout in one go.
    EXPECT_EQ(level + rating + par + decisions, "levelrating:par:decisions:") << out[i];
    // Lines run mode by mode, 20 levels each: i = 0 is mode 0 level 1, i = 20 is mode 1 level 1, i
    // = 59 is mode 2 level 20.
    EXPECT_EQ(mode, static_cast<int>(i / 20));
    EXPECT_EQ(number, static_cast<int>(i % 20) + 1);
    // stod and stoi throw on an empty string, so a line cut short fails the test here too.
    EXPECT_GE(std::stod(r), 1.0) << out[i];
    EXPECT_GT(std::stoi(p), 0) << out[i];
  }
}

}  // namespace
