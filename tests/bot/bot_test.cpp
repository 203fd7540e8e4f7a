// The bot: its slide rule agrees with the game's on every cell of every level, and
// through real input in scripted runs of the real binary it wins the first three
// levels of each mode; the stored progress is then checked with the sqlite3 client
// and again by a second run of the game.
#include <gtest/gtest.h>

#include <memory>

#include "../support/fresh_game.h"
#include "bot_planner.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "game/best_runs.h"
#include "game/mode_table.h"
#include "game/score_control.h"
#include "game_process.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/maze_par.h"
#include "scenes/maze_templates.h"

using namespace corridors;

namespace {

using bot::Cell;
using bot::Dir;

// Checks the bot's planner from two sides. In process, its slides and plans are compared with
// mazes the game builds for the same mode and level; the empty component only gives the building
// routine an object to run on. From outside, a planned script is fed to the game binary and the
// states it prints are read back. The expected store is put together from the script and those
// states, then held against the database file and against what a second process shows on the same
// data directory.
class Host : public eng::ComponentT<Host> {};

TEST(SlidePlanner, SlideRuleAgreesWithTheGameOnEveryCellOfEveryLevel) {
  freshGame();
  Maze* proto = createMazeTemplates();
  Host* host = eng::GameObject::create("Host")->addComponent<Host>();
  eng::Engine::get().step(1 / 60.0f);
  for (int mode = 0; mode < 3; ++mode)
    for (int level = 1; level <= 20; ++level) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
      // Generate2 takes no argument, so the level to build is passed through these two statics,
      // which must be set before the routine starts.
      ScoreCOntrol::mcurrentMode = mode;
      ScoreCOntrol::mcurrentLevel = level;
      Maze* maze = eng::instantiate(proto);
      host->startRoutine(maze->Generate2());
      // The checks read the maze right after this single frame, so the build has to be finished by
      // its end.
      eng::Engine::get().step(1 / 60.0f);
      const auto g = bot::loadGrid(mode, level);
      ASSERT_TRUE(g);
      // The loops below take their bounds from the bot's grid and index the game's maze with them,
      // so a difference in size must stop the test here.
      ASSERT_EQ(maze->size.x, g->width);
      ASSERT_EQ(maze->size.z, g->height);
      // Counted rather than reported one by one, so a broken rule gives one failure for the level
      // instead of up to four for each cell.
      int mismatches = 0;
      for (int x = 0; x < g->width; ++x)
        for (int z = 0; z < g->height; ++z)
          for (int d = 0; d < 4; ++d) {
            const Cell ours = bot::slideEnd(*g, {x, z}, static_cast<Dir>(d));
            // One number d is cast to both direction types, so Dir and MazeDirection must number
            // the sides alike. A blocked side must still give a cell, the starting one, because
            // slideEnd returns `from` there.
            MazeCell* theirs = maze->getLongNextMazeCell(maze->GetCell({x, z}), static_cast<MazeDirection>(d));
            ASSERT_NE(theirs, nullptr);
            if (theirs->coordinates.x != ours.x || theirs->coordinates.z != ours.z) ++mismatches;
          }
      EXPECT_EQ(mismatches, 0);

      const auto plan = bot::planSlides(*g, g->begin);
      ASSERT_TRUE(plan) << "the exit cannot be reached";
      // Replays the plan: each slide must begin where the last one stopped and end where the rule,
      // asked again, says.
      Cell at = g->begin;
      for (const bot::Slide& s : *plan) {
        ASSERT_EQ(s.from, at);
        at = bot::slideEnd(*g, at, s.dir);
        ASSERT_EQ(s.to, at);
      }
      EXPECT_EQ(at, g->end);
      // The level's par is the fewest slides there are.
      EXPECT_EQ(solutionSlides(*maze), static_cast<int>(plan->size()));
      maze->destroyAll();
      eng::Engine::get().step(1 / 60.0f);
    }
  eng::Engine::destroy();
}

TEST(SlidePlanner, StopsWhereTheRuleSaysOnTheFirstEasyLevel) {
  const auto g = bot::loadGrid(0, 1);
  ASSERT_TRUE(g);
  struct Case {
    Cell from;
    Dir d;
    Cell to;
  };
  // Rows grow southwards, so North from (0, 9) to (0, 7) is two cells up column 0. A case that
  // ends on its start is blocked at once, as with West from (0, 9), where x is already 0.
  const Case cases[] = {
      {{0, 9}, Dir::North, {0, 7}}, {{0, 9}, Dir::East, {2, 9}},   {{0, 9}, Dir::South, {0, 9}},
      {{0, 9}, Dir::West, {0, 9}},  {{19, 8}, Dir::East, {19, 8}}, {{19, 8}, Dir::North, {19, 7}},
      {{5, 5}, Dir::West, {3, 5}},  {{10, 0}, Dir::East, {11, 0}}, {{10, 0}, Dir::North, {10, 0}},
  };
  for (const Case& c : cases) {
    const Cell got = bot::slideEnd(*g, c.from, c.d);
    EXPECT_TRUE(got == c.to) << "from (" << c.from.x << ", " << c.from.z << ") dir " << static_cast<int>(c.d) << ": ("
                             << got.x << ", " << got.z << ")";
  }
  // From the exit the plan is present but empty, unlike the nullopt that stands for an unreachable
  // exit.
  EXPECT_EQ(bot::planSlides(*g, g->end)->size(), 0u);
  // Modes count from 0, so modeCount() is the first index past the table.
  EXPECT_FALSE(bot::loadGrid(modeCount(), 1));
}

struct WinCase {
  int mode;
  bot::Input how;
  std::string name;
};

// GoogleTest finds this overload through the type's namespace and prints the name where it would
// otherwise dump the struct's bytes.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class BotWins : public ::testing::TestWithParam<WinCase> {};

// Levels 1 to 3 through the menu, a hint used at the start of levels 2 and 3: the
// stars are then 3, 2, 1 and one hint is left.
TEST_P(BotWins, FirstThreeLevelsAndTheStoreKeepsThem) {
  if (!bot::haveSqliteCli()) GTEST_SKIP() << "the sqlite3 command-line client is not installed (scripts/setup.sh)";
  const WinCase& c = GetParam();
  const Mode& m = *modeAt(c.mode);
  const std::string base = m.progressKey;
  const std::string dir = bot::freshDir(std::string("wins-") + c.name);
  const std::string data = dir + "/data";
  const std::string script = bot::writeText(dir + "/play.txt", bot::menuRunScript(c.mode, 3, c.how, true, 2));

  bot::ProcessResult run = bot::runGameScript(data, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto states = bot::stateLines(run.out);
  // One state is printed after each win panel, so states[i] belongs to level i + 1; the loops
  // below rely on that.
  ASSERT_EQ(states.size(), 3u) << run.out;
  for (std::size_t i = 0; i < states.size(); ++i) {
    EXPECT_EQ(states[i]["panels"]["win"], true) << "level " << i + 1 << " was not won: " << states[i]["player"].dump();
    EXPECT_EQ(states[i]["store"][base], static_cast<int>(i) + 1);
  }

  // Holds the whole table except the run rows, so a stray row fails as surely as a wrong value.
  // Stars are keyed by the level's index from 0: base + "0" holds 3, base + "1" holds 2, base +
  // "2" holds 1, and levels not played must have a row with 0.
  std::map<std::string, long long> expected = {
      {base, 3}, {"IS__GUIDE", 0}, {"Hint_Count", 1}, {"LAST_MODE_PLAYED", c.mode}};
  for (int i = 0; i < m.levelCount(); ++i)
    expected[base + std::to_string(i)] = i == 0 ? 3 : i == 1 ? 2 : i == 2 ? 1 : 0;
  // Each win's time and slides, as the run reported them, are the level's bests.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const nlohmann::json& attempt = states[i]["attempt"];
    EXPECT_GT(attempt["timeMs"].get<int>(), 0);
    expected[m.bestTimeKey + std::to_string(i)] = attempt["timeMs"].get<long long>();
    expected[m.bestSlidesKey + std::to_string(i)] = attempt["slides"].get<long long>();
  }
  bot::StoreRows rows = bot::readStoreWithCli(data + "/settings.db");
  ASSERT_TRUE(rows.ok) << rows.error;
  EXPECT_EQ(rows.integrity, "ok");
  EXPECT_TRUE(rows.nonIntegers.empty());
  // Each win's run is kept with its time and slides (game/best_runs.h).
  for (std::size_t i = 0; i < states.size(); ++i) {
    // This key takes the level counted from 1, while the best-time and best-slides keys above
    // append the index from 0. A missing row reads as 0 through the map's operator[], so a missing
    // _N fails the check below.
    const std::string run = levelRunKey(c.mode, static_cast<int>(i) + 1);
    EXPECT_EQ(rows.values[run + "_T"], states[i]["attempt"]["timeMs"].get<long long>());
    EXPECT_EQ(rows.values[run + "_S"], states[i]["attempt"]["slides"].get<long long>());
    EXPECT_GT(rows.values[run + "_N"], 0);
  }
  std::map<std::string, long long> withoutRuns;
  for (const auto& [key, value] : rows.values)
    if (!isBestRunKey(key)) withoutRuns[key] = value;
  EXPECT_EQ(withoutRuns, expected);

  // A second process finds the same progress, and the menu unlocks levels 1 to 4.
  const std::string again =
      bot::writeText(dir + "/again.txt", std::string("frames 5\npress ") + m.button + "\nframes 3\nstate\n");
  bot::ProcessResult second = bot::runGameScript(data, again);
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  const auto menu = bot::stateLines(second.out);
  ASSERT_EQ(menu.size(), 1u);
  std::map<std::string, long long> shown;
  for (auto& [key, value] : menu[0]["store"].items())
    if (!isBestRunKey(key)) shown[key] = value.get<long long>();
  EXPECT_EQ(shown, expected);
  const nlohmann::json& levels = menu[0]["levels"];
  ASSERT_EQ(levels.size(), 20u);
  // Three wins open one level beyond them: indexes 0 to 3 can be pressed, 4 to 19 cannot.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(levels[i]["interactable"], i < 4) << "level " << i + 1;
  EXPECT_EQ(levels[0]["star"], 3);
  EXPECT_EQ(levels[1]["star"], 2);
  EXPECT_EQ(levels[2]["star"], 1);
  EXPECT_EQ(levels[3]["star"], 0);
  EXPECT_EQ(menu[0]["hints"], 1);
}

// The shipped modes each by another input; any later mode of the table by keys.
std::vector<WinCase> winCases() {
  std::vector<WinCase> cases = {{0, bot::Input::Keys, "EasyByKeys"},
                                {1, bot::Input::Swipes, "NormalBySwipes"},
                                {2, bot::Input::Mixed, "HardByKeysAndSwipes"}};
  for (int mode = 3; mode < modeCount(); ++mode)
    cases.push_back({mode, bot::Input::Keys, std::string(modeAt(mode)->name) + "ByKeys"});
  return cases;
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores; this binds the mode names in the table too.
INSTANTIATE_TEST_SUITE_P(Modes, BotWins, ::testing::ValuesIn(winCases()),
                         [](const ::testing::TestParamInfo<WinCase>& i) { return i.param.name; });

}  // namespace
