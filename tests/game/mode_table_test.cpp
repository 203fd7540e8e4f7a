// The table of difficulty modes: the shipped rows as the game has always stored and
// shown them, and the rules any row must keep so that a new one works everywhere.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "game/mode_table.h"
#include "maze/levels/level_data.h"

using namespace corridors;

namespace {

// True when a star key of base `a` (a followed by digits) could be the key `b`.
bool starKeyCouldBe(const std::string& a, const std::string& b) {
  if (b.size() <= a.size() || b.compare(0, a.size(), a) != 0) return false;
  for (size_t i = a.size(); i < b.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

TEST(ModeTable, TheShippedModesKeepTheirNamesAndStoredKeys) {
  struct Shipped {
    const char *name, *button, *progress, *bestTime, *bestSlides;
  };
  const Shipped shipped[] = {
      {"Easy", "ButtonEasy", "LEVEL_EASY", "BEST_TIME_EASY", "BEST_SLIDES_EASY"},
      {"Normal", "ButtonNormal", "LEVEL_NORMAL", "BEST_TIME_NORMAL", "BEST_SLIDES_NORMAL"},
      {"Hard", "ButtonHard", "LEVEL_HARD", "BEST_TIME_HARD", "BEST_SLIDES_HARD"},
  };
  ASSERT_GE(modeCount(), 3);
  for (int mode = 0; mode < 3; ++mode) {
    const Mode& m = *modeAt(mode);
    const Shipped& s = shipped[mode];
    EXPECT_STREQ(m.name, s.name);
    EXPECT_STREQ(m.button, s.button);
    EXPECT_STREQ(m.progressKey, s.progress);
    EXPECT_STREQ(m.bestTimeKey, s.bestTime);
    EXPECT_STREQ(m.bestSlidesKey, s.bestSlides);
    EXPECT_EQ(m.levelCount(), 20);
  }
  EXPECT_EQ(dailyMode(), 1) << "the daily maze is played as Normal";
  EXPECT_EQ(modeAt(-1), nullptr);
  EXPECT_EQ(modeAt(modeCount()), nullptr);
  EXPECT_EQ(levelCount(modeCount()), 0);
}

TEST(ModeTable, EveryRowHasItsOwnNamesAndKeysAndAPlayableShape) {
  std::set<std::string> names, buttons;
  std::vector<std::string> bases = {"IS__GUIDE", "Hint_Count"};  // the store's other keys
  int daily = 0;
  for (int mode = 0; mode < modeCount(); ++mode) {
    const Mode& m = *modeAt(mode);
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(names.insert(m.name).second) << "name used twice";
    EXPECT_TRUE(buttons.insert(m.button).second) << "button used twice";
    for (const char* key : {m.progressKey, m.bestTimeKey, m.bestSlidesKey}) {
      for (const std::string& other : bases) {
        EXPECT_NE(other, key);
        EXPECT_FALSE(starKeyCouldBe(key, other) || starKeyCouldBe(other, key)) << key << " and " << other;
      }
      bases.push_back(key);
    }
    daily += m.daily;

    const ModeLayout& l = m.layout;
    EXPECT_GE(m.levelCount(), 1);
    EXPECT_GE(l.width, 2);
    EXPECT_GE(l.height, 2);
    EXPECT_EQ(l.beginX, 0) << "the entrance is on the west edge";
    EXPECT_EQ(l.endX, l.width - 1) << "the exit is on the east edge";
    EXPECT_TRUE(l.beginY >= 0 && l.beginY < l.height && l.endY >= 0 && l.endY < l.height);
    for (int length : m.hintLengths) {
      // Two integers per path cell; a path's cell count has the parity of its steps + 1.
      EXPECT_EQ(length % 2, 0);
      const int steps = (l.endX - l.beginX) + (l.endY > l.beginY ? l.endY - l.beginY : l.beginY - l.endY);
      EXPECT_EQ((length / 2) % 2, (steps + 1) % 2) << length;
      EXPECT_LE(length / 2, l.width * l.height);
    }
  }
  EXPECT_EQ(daily, 1) << "exactly one mode lends the daily maze its shape";
}

TEST(ModeTable, TheLevelDataHoldsExactlyTheTablesLevels) {
  ASSERT_EQ(kLevelDataModes, modeCount()) << "regenerate the level data after changing the table";
  for (int mode = 0; mode < modeCount(); ++mode) {
    EXPECT_EQ(kLevelData[mode].count, levelCount(mode)) << modeAt(mode)->name;
    for (int level = 1; level <= levelCount(mode); ++level) {
      const LevelData* d = findLevelData(mode, level);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->width, modeAt(mode)->layout.width);  // the path's length: the levels' tests
      EXPECT_EQ(d->height, modeAt(mode)->layout.height);
    }
    EXPECT_EQ(findLevelData(mode, levelCount(mode) + 1), nullptr);
  }
  EXPECT_EQ(findLevelData(modeCount(), 1), nullptr);
}

}  // namespace
