/*
 * Checks how a daily win is stored and read back, and how the results are worded for the menu.
 * Each fixture test puts a fresh in-memory store behind the game's settings, records wins through
 * recordDailyWin, then compares the returned outcome, the loaded result and the raw keys. Damaged
 * values are written straight into the store to see that they count as no result.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/settings_store.h"
#include "game/daily_results.h"
#include "ui/daily_menu_text.h"

using namespace corridors;

namespace {

// Counts the batches, so a win is seen to be one event.
class CountingStore : public eng::MemorySettingsStore {
 public:
  void beginBatch() override { ++depth; }
  void endBatch() override {
    // A batch counts only when the outermost one closes, so begin, begin, end, end is one batch
    // and not two.
    if (--depth == 0) ++batches;
  }
  int depth = 0;
  int batches = 0;
};

class DailyResults : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = std::make_unique<CountingStore>();
    // The settings take ownership in the next line, so this plain pointer is kept to look inside
    // the store. It is valid only until TearDown replaces the store.
    store = s.get();
    eng::setSettings(std::move(s));
  }
  void TearDown() override { eng::setSettings(nullptr); }
  CountingStore* store = nullptr;
  const CalendarDate christmas{2026, 12, 25};
  const CalendarDate boxingDay{2026, 12, 26};
};

TEST_F(DailyResults, KeysAreTheBaseKeyAndTheDate) {
  recordDailyWin(christmas, 83250, 41, 3);
  // The whole store is compared, so an extra key written by a win fails the test as well as a
  // missing one.
  const std::map<std::string, int> expected = {
      {"DAILY_TIME20261225", 83250}, {"DAILY_SLIDES20261225", 41}, {"DAILY_STARS20261225", 3}, {"DAILY_DAYS", 1}};
  EXPECT_EQ(store->all(), expected);
  EXPECT_EQ(store->batches, 1);
  EXPECT_EQ(dailyKey("DAILY_TIME", {2027, 1, 5}), "DAILY_TIME20270105");
}

TEST_F(DailyResults, KeepsTheBestOfEachAndCountsEachDayOnce) {
  struct Win {
    const CalendarDate* date;
    int timeMs, slides, stars;
    bool newTime, newSlides, first;
    int bestTime, bestSlides, days;
  };
  // The rows run in order on one store, so each expectation rests on the rows before it. In the
  // second row 95000 does not beat 90000, but 45 slides beat 50, so time and slides keep their
  // bests from different wins.
  const Win wins[] = {
      {&christmas, 90000, 50, 3, true, true, true, 90000, 50, 1},
      {&christmas, 95000, 45, 2, false, true, false, 90000, 45, 1},   // slower, fewer slides
      {&christmas, 80000, 60, 1, true, false, false, 80000, 45, 1},   // faster, more slides
      {&christmas, 80000, 45, 3, false, false, false, 80000, 45, 1},  // equal is no new best
      {&boxingDay, 120000, 70, 1, true, true, true, 120000, 70, 2},
  };
  for (const Win& w : wins) {
    const DailyWin r = recordDailyWin(*w.date, w.timeMs, w.slides, w.stars);
    EXPECT_EQ(r.newBestTime, w.newTime) << w.timeMs;
    EXPECT_EQ(r.newBestSlides, w.newSlides) << w.slides;
    EXPECT_EQ(r.firstWin, w.first);
    EXPECT_EQ(r.best.timeMs, w.bestTime);
    EXPECT_EQ(r.best.slides, w.bestSlides);
    // Stars follow the latest win even when it is worse: the third row lowers them from 2 to 1
    // while setting a new best time.
    EXPECT_EQ(r.best.stars, w.stars) << "stars are replaced, as a level's are";
    EXPECT_EQ(dailyDaysPlayed(), w.days);
  }
  const DailyResult xmas = loadDailyResult(christmas);
  EXPECT_EQ(xmas.timeMs, 80000);
  EXPECT_EQ(xmas.slides, 45);
  EXPECT_EQ(xmas.stars, 3);
  EXPECT_FALSE(loadDailyResult({2026, 12, 27}).won());
  for (const auto& [key, value] : store->all()) EXPECT_EQ(key.rfind("DAILY_", 0), 0u) << key;
}

TEST_F(DailyResults, DamagedStoredValuesReadAsNone) {
  store->setInt("DAILY_TIME20261225", -5);
  store->setInt("DAILY_SLIDES20261225", 0);
  store->setInt("DAILY_STARS20261225", -1);
  store->setInt("DAILY_DAYS", -7);
  EXPECT_FALSE(loadDailyResult(christmas).won());
  EXPECT_EQ(dailyDaysPlayed(), 0);
  // The stored -5 is lower than 70000 but must not stand as a best time. The day count likewise
  // starts from 0 and not from -7, which makes it 1 below.
  const DailyWin r = recordDailyWin(christmas, 70000, 30, 0);
  EXPECT_TRUE(r.newBestTime);
  EXPECT_TRUE(r.newBestSlides);
  EXPECT_TRUE(r.firstWin);
  EXPECT_EQ(r.best.stars, 1) << "at least one star, as for a level";
  EXPECT_EQ(dailyDaysPlayed(), 1);
  // Boxing Day has no result yet, so its win would raise the count; at the largest int it must
  // stay put instead of overflowing.
  store->setInt("DAILY_DAYS", 2147483647);
  recordDailyWin(boxingDay, 1000, 10, 3);
  EXPECT_EQ(dailyDaysPlayed(), 2147483647);
}

TEST(DailyMenuText, BestAndDays) {
  EXPECT_EQ(dailyBestText({}), "New today");
  // 83250 ms is 83 whole seconds, shown as 1:23; the quarter second is dropped.
  EXPECT_EQ(dailyBestText({83250, 41, 3}), "1:23 \xC2\xB7 41 slides");
  EXPECT_EQ(dailyBestText({5000, 1, 1}), "0:05 \xC2\xB7 1 slide");
  EXPECT_EQ(daysPlayedText(0), "0 days played");
  EXPECT_EQ(daysPlayedText(1), "1 day played");
  EXPECT_EQ(daysPlayedText(12), "12 days played");
}

}  // namespace
