// Stored values as a damaged or edited settings.db may hold them: any integer under
// any of the game's keys (and a few near-misses). The menu's level grid, a win and
// the hint button must keep indices in range and the stored progress sound.
//
// Input: byte 0 picks the mode, byte 1 the level; then records of 5 bytes, a key
// (byte, modulo the key table: storedValueKeys) and its value (32-bit little endian).
#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "../support/scene_buttons.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "flow/button_control.h"
#include "fresh_game.h"
#include "fuzz_targets.h"
#include "game/mode_table.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "player/player.h"
#include "scenes/menu_scene.h"
#include "scenes/play_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_state.h"
#include "ui/main_menu.h"

using namespace corridors;

namespace fuzz {

namespace {

// The fallback comes back when the key is not stored, so callers pick one that cannot pass for a
// right answer where a missing key must fail the check.
int stored(const std::string& key, int fallback) { return eng::settings().getInt(key, fallback); }

std::string progressKey(int mode) { return modeAt(mode)->progressKey; }

// Level n is open when n is at most the completed count plus one: a count of 3 opens levels 1 to
// 4. The count is clamped to the mode's levels first, so a stored -7 still opens level 1 and a
// stored INT_MAX opens all of them without overflowing in count + 1. The grid has the largest
// mode's size whatever the mode; entries past this mode's own levels are not looked at.
std::string checkGrid(int mode) {
  const nlohmann::json grid = menuLevelsState();
  const int levels = levelCount(mode);
  if (!grid.is_array() || grid.size() != static_cast<std::size_t>(maxLevelCount()))
    return "the level grid is not " + std::to_string(maxLevelCount()) + " levels";
  const int count = std::clamp(stored(progressKey(mode), 0), 0, levels);
  for (int i = 0; i < levels; ++i) {
    const nlohmann::json& l = grid[static_cast<std::size_t>(i)];
    const bool open = l.value("interactable", false);
    if (open != (i + 1 <= count + 1))
      return "level " + std::to_string(i + 1) + " has the wrong lock in mode " + std::to_string(mode);
    if (open && !(l["star"].is_number_integer() && l["star"].get<int>() >= 0 && l["star"].get<int>() <= 3))
      return "an open level shows no star picture of 0 to 3";
  }
  return "";
}

// Every mode is shown in turn on the same menu instance, so each grid is also checked after
// another mode's has been there. The first problem ends the round.
std::string checkMenu() {
  if (!eng::Engine::get().loadSceneNow("Menu")) return "the menu did not open";
  step(2);
  if (!MainMenu::instance) return "no menu controller";
  for (int mode = 0; mode < modeCount(); ++mode) {
    MainMenu::instance->initSelectLevelWithType(ScoreCOntrol::levelArrayOfMode(mode), ScoreCOntrol::levelOfMode(mode));
    step();
    std::string problem = checkGrid(mode);
    if (!problem.empty()) return problem;
  }
  return "";
}

// The level counts from 1 but star keys count from 0: level 1's star is under the base key
// followed by 0. What the win is judged against, the count and the hints, must be read before
// walkCompleted, which changes the stored progress.
std::string checkWinAndHint(int mode, int level) {
  const std::string base = progressKey(mode);
  const int countBefore = stored(base, 0);
  if (!openPlaySceneDirect(mode, level)) return "the play scene did not open";
  step(3);
  Player* p = Player::instance;
  Maze* maze = Maze::instance;
  if (!p || !maze) return "no player or maze after the build";
  const int hints = ScoreCOntrol::hintCount->Get();

  // The walk's end on the exit cell, as the last slide would bring it.
  p->targetCell = eng::Ref<MazeCell>(
      maze->GetCell(IntVector2(static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y))));
  p->walkCompleted();
  if (!p->hasWon()) return "standing on the exit is no win";
  // Worked out in long long because it is computed for any stored count, and INT_MAX + 1 would
  // overflow an int.
  const long long raised = std::min<long long>(INT_MAX, static_cast<long long>(countBefore) + 1);
  // A win raises the count by one only if the level was not yet counted: with 3 completed, winning
  // level 4 or level 10 gives 4, winning level 2 leaves 3.
  const int expectCount = level - 1 >= countBefore ? static_cast<int>(raised) : countBefore;
  // The expected count is at least INT_MIN + 1, since a stored INT_MIN is raised too, so a missing
  // key can never match.
  if (stored(base, INT_MIN) != expectCount) return "the completed count after a win is wrong";
  for (int i = 0; i < levelCount(mode); ++i)
    if (!eng::settings().hasKey(base + std::to_string(i))) return "a win did not store the whole star array";
  // The hints left are the star's value, with a floor of 1: none left, or a negative count, must
  // still store 1.
  if (stored(base + std::to_string(level - 1), -1) != std::max(1, hints)) return "the star of the won level is wrong";
  step(2);

  // Two of any of these would mean the won level's objects outlived the change of level.
  sceneButtons().ButtonNext();
  step(3);
  const nlohmann::json counts = liveCountsState();
  for (const char* what : {"maze", "player", "stage"})
    if (counts.value(what, -1) != 1) return std::string("after Next there is not exactly one ") + what;

  // Read afresh, as the earlier reading dates from before the win and Next. A count of 1 must be
  // stored as 0; a count of 0 or less must stay as it was.
  const int before = ScoreCOntrol::hintCount->Get();
  sceneButtons().ButtonShowHintList();
  step();
  const int after = stored("Hint_Count", 3);
  if (before >= 1 ? after != before - 1 : ScoreCOntrol::hintCount->Get() != before) return "the hint button miscounted";
  if (before >= 1 && after < 0) return "the hint count went below 0";
  // Printing throws on text that is not valid UTF-8, for one. The text itself is dropped; only
  // whether it can be made counts.
  try {
    (void)eng::collectState().dump();
  } catch (const std::exception& e) {
    return std::string("the state cannot be printed: ") + e.what();
  }
  return "";
}

}  // namespace

// Inputs name a key by its place here, so the order is part of their format. With 20 levels in the
// first mode, 0 is its count, 1 to 20 are its stars and 21 is the next mode's count. Inserting a
// key early shifts what recorded inputs mean.
std::vector<std::string> storedValueKeys() {
  std::vector<std::string> k;
  for (int mode = 0; mode < modeCount(); ++mode) {
    k.push_back(progressKey(mode));
    for (int i = 0; i < levelCount(mode); ++i) k.push_back(progressKey(mode) + std::to_string(i));
  }
  k.push_back("IS__GUIDE");
  k.push_back("Hint_Count");
  // Near-misses: one past the first mode's stars, a negative and a zero-padded index, none.
  k.push_back(progressKey(0) + std::to_string(levelCount(0)));
  k.push_back(progressKey(0) + "-1");
  k.push_back(progressKey(modeCount() - 1) + "00");
  for (const char* odd : {"", "hint_count"}) k.push_back(odd);
  for (int i = 0; i < PlayerSettings::rowCount(); ++i) k.push_back(PlayerSettings::row(i).key);
  return k;
}

// An empty result means no problem, and inputs of unusable size give it before a game is started,
// so endGame is owed only after freshGame.
std::string storedValues(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 5 * 200) return "";
  freshGame();
  const int mode = data[0] % modeCount();
  const int level = data[1] % levelCount(mode) + 1;
  const std::vector<std::string> keys = storedValueKeys();
  eng::SettingsStore& store = eng::settings();
  // Takes whole records only: of 9 bytes, one record is read and the last 2 are ignored. A later
  // record for the same key overwrites the earlier one.
  for (std::size_t at = 2; at + 5 <= size; at += 5) {
    // Each byte is widened to unsigned before its shift, as a high byte shifted by 24 could
    // overflow an int. Four bytes of 255 give -1.
    const std::uint32_t raw = static_cast<std::uint32_t>(data[at + 1]) | static_cast<std::uint32_t>(data[at + 2]) << 8 |
                              static_cast<std::uint32_t>(data[at + 3]) << 16 |
                              static_cast<std::uint32_t>(data[at + 4]) << 24;
    store.setInt(keys[data[at] % keys.size()], static_cast<int>(raw));
  }
  eng::LogCapture quiet;
  // The menu goes first because the win rewrites the stored values it is to be tested with.
  std::string problem = checkMenu();
  if (problem.empty()) problem = checkWinAndHint(mode, level);
  endGame();
  return problem;
}

}  // namespace fuzz
