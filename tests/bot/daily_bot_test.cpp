// The daily maze through the real binary: a date's maze is the same in two runs and
// another the next day; winning it stores the result under that date's keys and
// leaves the built-in levels' progress alone; the menu's entry opens today's maze.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "../support/fresh_game.h"
#include "bot_planner.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "game/calendar_date.h"
#include "game/daily_maze.h"
#include "game/score_control.h"
#include "game_process.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "scenes/maze_templates.h"

using namespace corridors;

namespace {

using bot::Cell;
using bot::Dir;

// Tests the daily maze first in process, comparing the maze built for a selected date with the
// grid the bot loads for it, and then through the game binary. For the binary, a date is turned
// into a plan and the plan into a script that prints its state at fixed points, and the checks
// read those states by position. The three winning runs share one data directory and must keep
// their order, since later expectations count on what earlier runs stored.
class Host : public eng::ComponentT<Host> {};

// The play scene's maze build makes the selected date's maze and keeps the selection
// on mode 1, level 0; the bot's slide rule holds on it.
TEST(DailyMazeBuild, BuildsTheSelectedDateAndTheSlideRuleHolds) {
  freshGame();
  Maze* proto = createMazeTemplates();
  Host* host = eng::GameObject::create("Host")->addComponent<Host>();
  eng::Engine::get().step(1 / 60.0f);
  for (const char* date : {"2026-12-25", "2026-12-26", "2030-06-01"}) {
    SCOPED_TRACE(date);
    // The result is dereferenced at once, so the listed dates must be valid. The selection has to
    // come before Generate2 starts, as the routine is given no date.
    DailyMaze::select(*parseCalendarDate(date));
    Maze* maze = eng::instantiate(proto);
    host->startRoutine(maze->Generate2());
    eng::Engine::get().step(1 / 60.0f);
    EXPECT_EQ(ScoreCOntrol::mcurrentMode, 1);
    EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 0);
    const auto g = bot::loadDailyGrid(date);
    ASSERT_TRUE(g);
    ASSERT_EQ(maze->size.x, 23);
    ASSERT_EQ(maze->size.z, 20);
    int mismatches = 0;
    for (int x = 0; x < g->width; ++x)
      for (int z = 0; z < g->height; ++z) {
        // Walls are compared as well as stops, because different walls can still give the same
        // slides. The grid is indexed row first, [z][x], while GetCell takes x first.
        EXPECT_EQ(maze->GetCell({x, z})->value, g->walls[z][x]);
        for (int d = 0; d < 4; ++d) {
          const Cell ours = bot::slideEnd(*g, {x, z}, static_cast<Dir>(d));
          MazeCell* theirs = maze->getLongNextMazeCell(maze->GetCell({x, z}), static_cast<MazeDirection>(d));
          ASSERT_NE(theirs, nullptr);
          if (theirs->coordinates.x != ours.x || theirs->coordinates.z != ours.z) ++mismatches;
        }
      }
    EXPECT_EQ(mismatches, 0);
    maze->destroyAll();
    eng::Engine::get().step(1 / 60.0f);
  }
  eng::Engine::destroy();
}

// The script prints three states: on the start cell after the walk-in, once the win panel is up,
// and 30 frames after Next. Without a plan it is empty and asks for none, where the caller expects
// three.
std::string winScript(const std::string& date) {
  const auto g = bot::loadDailyGrid(date);
  const auto plan = g ? bot::planSlides(*g, g->begin) : std::nullopt;
  if (!plan) return "";
  return "wait " + std::to_string(bot::kStartSeconds) + "\nstate\n" + bot::playLines(*plan, bot::Input::Keys) +
         "wait " + std::to_string(bot::kWinPanelSeconds) + "\nstate\npress ButtonNext\nframes 30\nstate\n";
}

// Only for dates that have a maze with a reachable exit, since both results are dereferenced
// directly.
std::size_t planSize(const std::string& date) {
  const auto g = bot::loadDailyGrid(date);
  return bot::planSlides(*g, g->begin)->size();
}

// rfind with position 0 can match only at the front of the key, so a result of 0 means that the
// key starts with the prefix.
void expectNoLevelKeys(const nlohmann::json& store) {
  for (auto& [key, value] : store.items()) {
    EXPECT_NE(key.rfind("LEVEL_", 0), 0u) << key << " = " << value;
    EXPECT_NE(key, "Hint_Count");
  }
}

TEST(DailyMazeRun, SameMazeTwiceOtherMazeNextDayResultsPerDate) {
  // The dump of a date, from two processes, and the next day's.
  const bot::ProcessResult a = bot::runProcess({bot::gameBinary(), "levels", "--daily", "2026-12-25"});
  const bot::ProcessResult b = bot::runProcess({bot::gameBinary(), "levels", "--daily", "2026-12-25"});
  const bot::ProcessResult next = bot::runProcess({bot::gameBinary(), "levels", "--daily", "2026-12-26"});
  ASSERT_EQ(a.exitCode, 0);
  // The prefix ends in a newline, so the dump's whole first line is pinned, including mode 1,
  // level 0 and the size 23 by 20.
  EXPECT_EQ(a.out.rfind("level 1 0 23 20 0 10 22 9\n", 0), 0u) << a.out;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, next.out);

  const std::string dir = bot::freshDir("daily-run");
  const std::string data = dir + "/data";
  const std::string xmas = bot::writeText(dir + "/xmas.txt", winScript("2026-12-25"));
  const std::string boxing = bot::writeText(dir + "/boxing.txt", winScript("2026-12-26"));

  // Won, then again (the same maze: the same plan wins it), then the next day.
  struct Run {
    const char* date;
    const std::string* script;
    // Days won so far, counting each date once: winning the first date again leaves it at 1, and
    // the next date makes it 2.
    int days;
  };
  const Run runs[] = {{"2026-12-25", &xmas, 1}, {"2026-12-25", &xmas, 1}, {"2026-12-26", &boxing, 2}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.date);
    const bot::ProcessResult run = bot::runGameScript(data, *r.script, {"--daily", r.date});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto states = bot::stateLines(run.out);
    ASSERT_EQ(states.size(), 3u) << run.out;
    const nlohmann::json &playing = states[0], &won = states[1], &menu = states[2];
    // Compared as a whole object, so a further field beside the date would fail.
    EXPECT_EQ(playing["daily"], nlohmann::json({{"date", r.date}}));
    EXPECT_EQ(playing["mode"], 1);
    EXPECT_EQ(playing["level"], 0);
    EXPECT_EQ(won["panels"]["win"], true) << won["player"].dump();
    EXPECT_EQ(won["level"], 0) << "a daily win selects no next level";
    // One way on, to the menu: Next (labelled Menu), without a Home beside it.
    EXPECT_TRUE(won["buttons"].contains("ButtonNext"));
    EXPECT_FALSE(won["buttons"].contains("ButtonHome"));
    // Drops the dashes at positions 4 and 7: "2026-12-25" gives "2026", then '1', '2', '2', '5',
    // so the keys end in 20261225.
    const std::string day = std::string(r.date).substr(0, 4) + r.date[5] + r.date[6] + r.date[8] + r.date[9];
    const nlohmann::json& store = won["store"];
    EXPECT_EQ(store["DAILY_SLIDES" + day], planSize(r.date));
    EXPECT_EQ(store["DAILY_STARS" + day], 3);
    EXPECT_EQ(store["DAILY_DAYS"], r.days);
    EXPECT_GT(store["DAILY_TIME" + day].get<int>(), 0);
    // The stored time is the date's best, so after the repeated win it may come from the earlier,
    // faster run; it can be below this attempt's time but not above it.
    EXPECT_LE(store["DAILY_TIME" + day].get<int>(), won["attempt"]["timeMs"].get<int>());
    expectNoLevelKeys(store);
    // Next goes back to the menu, which ends the daily maze.
    EXPECT_EQ(menu["scene"], "Menu");
    EXPECT_EQ(menu["daily"], nullptr);
    EXPECT_EQ(menu["panels"]["difficulty"], true);
  }

  // Placed after the runs, so without the client only the look into the database file is skipped.
  if (!bot::haveSqliteCli()) GTEST_SKIP() << "the sqlite3 command-line client is not installed (scripts/setup.sh)";
  const bot::StoreRows rows = bot::readStoreWithCli(data + "/settings.db");
  ASSERT_TRUE(rows.ok) << rows.error;
  EXPECT_EQ(rows.integrity, "ok");
  std::map<std::string, long long> daily;
  for (const auto& [key, value] : rows.values)
    if (key.rfind("DAILY_", 0) == 0) daily[key] = value;
  // Three rows for each of the two dates (slides, stars, time) and the one DAILY_DAYS row make 7;
  // the repeated win must reuse its date's rows.
  EXPECT_EQ(daily.size(), 7u);
  EXPECT_EQ(daily["DAILY_DAYS"], 2);
  EXPECT_EQ(daily["DAILY_SLIDES20261225"], static_cast<long long>(planSize("2026-12-25")));
  for (const auto& [key, value] : rows.values) EXPECT_NE(key.rfind("LEVEL_", 0), 0u) << key;
}

TEST(DailyMazeRun, MenuEntryOpensTodaysMazeAndRestartKeepsIt) {
  const std::string dir = bot::freshDir("daily-menu");
  // States are taken in the daily maze, five frames after Space restarts it, and in the menu
  // reached through pause and Home. The wait of 4 seconds leaves the restarted scene time for its
  // walk-in before the pause.
  const std::string script = bot::writeText(dir + "/menu.txt",
                                            "frames 30\npress ConsentAccept\nwait 1\npress ButtonDaily\nwait "
                                            "1\nstate\nkey Space\nframes 5\nstate\nwait 4\npress ButtonPause\n"
                                            "frames 2\npress ButtonHome\nframes 10\nstate\n");
  // The clock is read on both sides of the run because it may cross midnight UTC while the game is
  // starting; the maze may then carry either date.
  const std::time_t before = std::time(nullptr);
  const bot::ProcessResult run = bot::runGameScript(dir + "/data", script);
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto states = bot::stateLines(run.out);
  ASSERT_EQ(states.size(), 3u) << run.out;
  const std::string today = formatCalendarDate(utcDateOf(before)), later = formatCalendarDate(utcDateOf(after));
  const std::string shown = states[0]["daily"]["date"].get<std::string>();
  EXPECT_TRUE(shown == today || shown == later) << shown;
  EXPECT_EQ(states[0]["scene"], "Scene");
  EXPECT_EQ(states[1]["daily"]["date"], shown) << "a restart rebuilds the same daily maze";
  // The restart must replace the maze: a second one left beside the first would make this 2.
  EXPECT_EQ(states[1]["counts"]["maze"], 1);
  EXPECT_EQ(states[2]["scene"], "Menu");
  EXPECT_EQ(states[2]["daily"], nullptr);
  EXPECT_EQ(states[2]["mode"], 1);
  expectNoLevelKeys(states[2]["store"]);
}

}  // namespace
