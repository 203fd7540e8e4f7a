/*
 * Plays wins through recordWin and checks what it returns, which settings keys it writes and
 * whether those writes share one batch. The fixture installs a recording store. Most tests then
 * call startOn, which seeds saved progress, selects a mode and level and wipes the record, so what
 * remains afterwards is the win's own writing. Level wins run from a table, and separate tests
 * cover the kept run, a missing mode, the daily maze and a given maze. Levels are selected from 1
 * but saved from 0, so level 6 of the easy mode uses the keys ending in EASY5.
 */
#include "game/win_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings_store.h"
#include "game/best_runs.h"
#include "game/daily_maze.h"
#include "game/score_control.h"
#include "support/fresh_game_test.h"

using namespace corridors;

namespace {

// Remembers every write and whether it came inside a batch, and counts the batches.
class WinStore : public eng::MemorySettingsStore {
 public:
  // The map holds the last value per key, so two writes to one key show as one entry. The value is
  // also passed on to the memory store, where later reads find it.
  void setInt(const std::string& key, int value) override {
    written[key] = value;
    if (depth == 0) ++writesOutsideBatch;
    MemorySettingsStore::setInt(key, value);
  }
  void beginBatch() override { ++depth; }
  // Batches may nest: a batch counts when the outermost one ends, so begin, begin, end, end adds 1
  // to batches.
  void endBatch() override {
    if (--depth == 0) ++batches;
  }
  std::map<std::string, int> written;
  int depth = 0, batches = 0, writesOutsideBatch = 0;
};

class WinRules : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    auto owned = std::make_unique<WinStore>();
    // The raw pointer is taken before ownership moves to the settings. It stays usable until
    // another store is installed, and then SetUp points it at the new one.
    store = owned.get();
    eng::setSettings(std::move(owned));
  }
  // What the device holds before the run, then the selection as the menu makes it.
  void startOn(const std::map<std::string, int>& stored, int mode, int level, int hints) {
    // These writes come before Init so that the saved progress is in place when the game state is
    // set up. They run outside a batch, which is why the record and both counters are reset at the
    // end.
    for (const auto& [key, value] : stored) store->setInt(key, value);
    ScoreCOntrol::Init();
    ScoreCOntrol::mcurrentMode = mode;
    ScoreCOntrol::setCurrentLevel(ScoreCOntrol::levelArrayOfMode(mode), ScoreCOntrol::levelOfMode(mode));
    ScoreCOntrol::mcurrentLevel = level;
    ScoreCOntrol::hintCount->Set(hints);
    store->written.clear();
    store->batches = store->writesOutsideBatch = 0;
  }
  // The level's written keys but the star array, whose 20 entries are all saved.
  std::map<std::string, int> writtenBesidesStars(const std::string& starKey) const {
    std::map<std::string, int> out;
    // The prefix must match at the start of the key. With LEVEL_EASY, the entries LEVEL_EASY0 to
    // LEVEL_EASY19 drop out, while LEVEL_EASY itself (the count of completed levels) and
    // BEST_TIME_EASY0 stay.
    for (const auto& [key, value] : store->written)
      if (key.rfind(starKey, 0) != 0 || key == starKey) out[key] = value;
    return out;
  }
  WinStore* store = nullptr;
};

// One row of the table: the saved state and the win come first, the expected outcome follows. The
// rows are filled by position, so a new field must be added to each row in the same place.
struct LevelWinCase {
  const char* what;
  int mode, level, hints;
  std::map<std::string, int> stored;
  int timeMs, slides;
  // Then:
  bool unlocked;
  int star;
  std::map<std::string, int> written;  // besides the star array
  bool newBestTime, newBestSlides;
  // The bests held before this win, 0 where none was saved.
  int previousTimeMs, previousSlides;
};

// A win unlocks when its level lies above the saved count, and then raises the count by one, not
// up to the level: count 2 and level 4 give 3. A best is written when it is strictly better, so an
// equal 25 slides leaves its key unwritten.
TEST_F(WinRules, LevelWinsKeepCountStarAndBestsByTheRules) {
  const LevelWinCase cases[] = {
      {"first win of a fresh install",
       0,
       1,
       3,
       {},
       30000,
       12,
       true,
       3,
       {{"LEVEL_EASY", 1}, {"BEST_TIME_EASY0", 30000}, {"BEST_SLIDES_EASY0", 12}},
       true,
       true,
       0,
       0},
      {"the first level not yet completed",
       0,
       6,
       3,
       {{"LEVEL_EASY", 5}},
       40000,
       20,
       true,
       3,
       {{"LEVEL_EASY", 6}, {"BEST_TIME_EASY5", 40000}, {"BEST_SLIDES_EASY5", 20}},
       true,
       true,
       0,
       0},
      {"replaying the newest completed level unlocks nothing",
       0,
       5,
       3,
       {{"LEVEL_EASY", 5}, {"LEVEL_EASY4", 3}, {"BEST_TIME_EASY4", 50000}, {"BEST_SLIDES_EASY4", 25}},
       45000,
       25,
       false,
       3,
       {{"BEST_TIME_EASY4", 45000}},
       true,
       false,
       50000,
       25},
      {"replaying an older level unlocks nothing and lowers its star",
       1,
       2,
       2,
       {{"LEVEL_NORMAL", 5}, {"LEVEL_NORMAL1", 3}, {"BEST_TIME_NORMAL1", 20000}, {"BEST_SLIDES_NORMAL1", 10}},
       20000,
       9,
       false,
       2,
       {{"BEST_SLIDES_NORMAL1", 9}},
       false,
       true,
       20000,
       10},
      {"a worse result keeps the better one",
       1,
       3,
       1,
       {{"LEVEL_NORMAL", 7}, {"LEVEL_NORMAL2", 3}, {"BEST_TIME_NORMAL2", 20000}, {"BEST_SLIDES_NORMAL2", 10}},
       26000,
       14,
       false,
       1,
       {},
       false,
       false,
       20000,
       10},
      {"the last level of a mode",
       2,
       20,
       3,
       {{"LEVEL_HARD", 19}},
       90000,
       60,
       true,
       3,
       {{"LEVEL_HARD", 20}, {"BEST_TIME_HARD19", 90000}, {"BEST_SLIDES_HARD19", 60}},
       true,
       true,
       0,
       0},
      {"replaying the last level of a completed mode",
       2,
       20,
       3,
       {{"LEVEL_HARD", 20}, {"LEVEL_HARD19", 3}, {"BEST_TIME_HARD19", 90000}, {"BEST_SLIDES_HARD19", 60}},
       90000,
       60,
       false,
       3,
       {},
       false,
       false,
       90000,
       60},
      {"beyond the newest unlocked level (a win repeated after the selection moved on)",
       0,
       4,
       3,
       {{"LEVEL_EASY", 2}},
       1000,
       3,
       true,
       3,
       {{"LEVEL_EASY", 3}, {"BEST_TIME_EASY3", 1000}, {"BEST_SLIDES_EASY3", 3}},
       true,
       true,
       0,
       0},
      // Stars are the hints held, at least 1: each limit of the hint count.
      {"no hints left earns 1 star",
       0,
       1,
       0,
       {},
       500,
       2,
       true,
       1,
       {{"LEVEL_EASY", 1}, {"BEST_TIME_EASY0", 500}, {"BEST_SLIDES_EASY0", 2}},
       true,
       true,
       0,
       0},
      {"1 hint earns 1 star",
       0,
       1,
       1,
       {},
       500,
       2,
       true,
       1,
       {{"LEVEL_EASY", 1}, {"BEST_TIME_EASY0", 500}, {"BEST_SLIDES_EASY0", 2}},
       true,
       true,
       0,
       0},
      {"2 hints earn 2 stars",
       0,
       1,
       2,
       {},
       500,
       2,
       true,
       2,
       {{"LEVEL_EASY", 1}, {"BEST_TIME_EASY0", 500}, {"BEST_SLIDES_EASY0", 2}},
       true,
       true,
       0,
       0},
      {"a time and a slide count of 0 are kept as 1",
       0,
       1,
       3,
       {},
       0,
       0,
       true,
       3,
       {{"LEVEL_EASY", 1}, {"BEST_TIME_EASY0", 1}, {"BEST_SLIDES_EASY0", 1}},
       true,
       true,
       0,
       0},
  };
  // Indexed by mode, so the order must stay 0 easy, 1 normal, 2 hard.
  const char* starKeys[] = {"LEVEL_EASY", "LEVEL_NORMAL", "LEVEL_HARD"};
  for (const LevelWinCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework calls SetUp once per test, not per row. Without this call a row would start
    // with the saves and batch count of the row before it.
    SetUp();  // a fresh game for each case
    startOn(c.stored, c.mode, c.level, c.hints);
    // The count and stars are copied now because recordWin changes them in place.
    const int countBefore = ScoreCOntrol::level->Get();
    std::vector<int> starsBefore;
    for (int i = 0; i < 20; ++i) starsBefore.push_back(ScoreCOntrol::levelArray->Get(i));

    const WinRecord win = recordWin({WinOf::Level, c.timeMs, c.slides, 7});

    EXPECT_EQ(win.unlocked, c.unlocked);
    EXPECT_EQ(ScoreCOntrol::level->Get(), countBefore + (c.unlocked ? 1 : 0));
    EXPECT_EQ(win.stars, c.star);
    EXPECT_EQ(win.level, c.level);
    // The selection moves on after a replay too, and even past the end of a mode: level 20 leaves
    // 21.
    EXPECT_EQ(ScoreCOntrol::mcurrentLevel, c.level + 1);
    const std::string starKey = starKeys[c.mode];
    EXPECT_EQ(writtenBesidesStars(starKey), c.written);
    // The whole star array is saved: the finished level's entry is the new star, the
    // others as they were.
    for (int i = 0; i < 20; ++i) {
      // The new star replaces the old one even when it is lower, as in the row where 3 becomes 2.
      const int expected = i == c.level - 1 ? c.star : starsBefore[static_cast<size_t>(i)];
      // Reading with at throws for a key that was not written, so a missing entry fails the test
      // instead of passing as 0.
      EXPECT_EQ(store->written.at(starKey + std::to_string(i)), expected) << "entry " << i;
    }
    // A result of 0 is raised to 1, which keeps it distinct from the 0 that stands for no previous
    // best.
    EXPECT_EQ(win.result.timeMs, std::max(c.timeMs, 1));
    EXPECT_EQ(win.result.slides, std::max(c.slides, 1));
    EXPECT_EQ(win.result.par, 7);
    EXPECT_EQ(win.result.newBestTime, c.newBestTime);
    EXPECT_EQ(win.result.newBestSlides, c.newBestSlides);
    EXPECT_EQ(win.result.previousTimeMs, c.previousTimeMs);
    EXPECT_EQ(win.result.previousSlides, c.previousSlides);
    EXPECT_EQ(BestResults::lastWin.get().timeMs, win.result.timeMs);
    // One outer batch with nothing outside it means count, stars and bests are saved together.
    EXPECT_EQ(store->batches, 1);
    EXPECT_EQ(store->writesOutsideBatch, 0);
  }
}

TEST_F(WinRules, TheLevelsBestRunIsKeptInTheWinsTransaction) {
  startOn({}, 0, 4, 3);
  const RunRecord run{{{0, RunAction::East}, {30, RunAction::North}}};
  // The run is handed over by address, so it has to outlive the call.
  recordWin({WinOf::Level, 12000, 2, 2, &run});
  EXPECT_EQ(store->batches, 1);
  EXPECT_EQ(store->writesOutsideBatch, 0);
  const std::optional<StoredRun> kept = loadBestRun("RUN_EASY3");
  // This must stop the test, since the lines below dereference the optional.
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->timeMs, 12000);
  EXPECT_EQ(kept->slides, 2);
  EXPECT_EQ(kept->run.steps, run.steps);

  // A slower replay keeps the kept run.
  startOn({}, 0, 4, 3);
  const RunRecord slower{{{0, RunAction::South}}};
  // startOn keeps the same store, so the run saved at 12000 is still there. A time of 13000 with
  // an equal 2 slides does not replace it.
  recordWin({WinOf::Level, 13000, 2, 2, &slower});
  EXPECT_EQ(loadBestRun("RUN_EASY3")->run.steps, run.steps);
}

// startOn is left out here so that no mode is selected. The level still advances from 3 to 4, but
// neither the easy count nor level 3's star entry is touched.
TEST_F(WinRules, WithoutASelectedModeNothingIsUnlockedOrStarred) {
  ScoreCOntrol::mcurrentLevel = 3;
  const WinRecord win = recordWin({WinOf::Level, 1000, 4, 4});
  EXPECT_FALSE(win.unlocked);
  EXPECT_EQ(store->written.count("LEVEL_EASY"), 0u);
  EXPECT_EQ(store->written.count("LEVEL_EASY2"), 0u);
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 4);
}

TEST_F(WinRules, ADailyWinKeepsTheDatesResultAndLeavesTheLevelsAlone) {
  const CalendarDate day{2027, 1, 4};
  DailyMaze::select(day);
  // Level 4 lies just above the count of 3, so this win would unlock something if it were treated
  // as a level win. The checks on the selection and the count below would show that.
  startOn({{"LEVEL_NORMAL", 3}}, 1, 4, 2);

  const RunRecord run{{{0, RunAction::West}}};
  WinRecord win = recordWin({WinOf::Daily, 61000, 30, 24, &run});
  EXPECT_TRUE(win.daily.firstWin);
  EXPECT_EQ(win.stars, 2);
  EXPECT_TRUE(win.result.firstClear());
  EXPECT_EQ(store->batches, 1);
  EXPECT_EQ(store->writesOutsideBatch, 0);
  std::map<std::string, int> dailyKeys;
  // Keys of the stored run are left out here, and the run is checked by loading it.
  for (const auto& [key, value] : store->written)
    if (!isBestRunKey(key)) dailyKeys[key] = value;
  const std::map<std::string, int> expected = {
      {"DAILY_TIME20270104", 61000}, {"DAILY_SLIDES20270104", 30}, {"DAILY_STARS20270104", 2}, {"DAILY_DAYS", 1}};
  EXPECT_EQ(dailyKeys, expected);
  ASSERT_TRUE(loadBestRun("RUN_DAILY20270104"));
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 4);
  EXPECT_EQ(ScoreCOntrol::level->Get(), 3);

  // A slower win with fewer slides on the same day: the better of each stays, the day
  // is counted once, the stars are the latest.
  store->written.clear();
  ScoreCOntrol::hintCount->Set(0);
  // 70000 is slower than 61000 but 28 slides beat 30, so the day's best ends up combining two
  // wins: 61000 from the first and 28 from the second.
  win = recordWin({WinOf::Daily, 70000, 28, 24, &run});
  EXPECT_FALSE(win.daily.firstWin);
  EXPECT_FALSE(win.result.newBestTime);
  EXPECT_TRUE(win.result.newBestSlides);
  EXPECT_EQ(win.result.previousTimeMs, 61000);
  EXPECT_EQ(win.result.previousSlides, 30);
  EXPECT_EQ(win.daily.best.timeMs, 61000);
  EXPECT_EQ(win.daily.best.slides, 28);
  // The record was cleared before this win, so a count of 0 means the key was not rewritten, not
  // even with its old value.
  EXPECT_EQ(store->written.count("DAILY_TIME20270104"), 0u);
  EXPECT_EQ(store->written.at("DAILY_STARS20270104"), 1);
  EXPECT_EQ(store->written.count("DAILY_DAYS"), 0u);
  // The stored run follows the time: fewer slides alone do not replace it.
  EXPECT_EQ(loadBestRun("RUN_DAILY20270104")->timeMs, 61000);
}

// Level 3 is one above the saved count, so a level win here would unlock and save. A given maze
// still gets stars, the minimum time of 1 and an entry in lastWin, but writes no settings and
// leaves the selection where it is.
TEST_F(WinRules, AGivenMazesWinStoresNothing) {
  startOn({{"LEVEL_EASY", 2}}, 0, 3, 3);
  const WinRecord win = recordWin({WinOf::Given, 0, 5, 6});
  EXPECT_TRUE(store->written.empty());
  EXPECT_EQ(win.stars, 3);
  EXPECT_EQ(win.result.timeMs, 1);
  EXPECT_EQ(win.result.slides, 5);
  EXPECT_EQ(win.result.par, 6);
  EXPECT_EQ(BestResults::lastWin.get().slides, 5);
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 3);
}

}  // namespace
