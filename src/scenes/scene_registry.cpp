/*
 * Connects scene names to their builders and opens the play scene directly. The openers first
 * store a selection in shared state and then load the scene, whose builder reads it, so that order
 * must be kept.
 */
#include "scenes/scene_registry.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/daily_maze.h"
#include "game/given_maze.h"
#include "game/score_control.h"
#include "maze/codes/code_selection.h"
#include "maze/codes/played_maze_code.h"
#include "maze/levels/level_catalogue.h"
#include "scenes/menu_scene.h"
#include "scenes/play_scene.h"
#include "scenes/scene_state.h"

namespace corridors {

void registerGameScenes() {
  eng::Engine::get().registerScene("Menu", buildMenuScene);
  eng::Engine::get().registerScene("Scene", buildPlayScene);

  registerSceneState();
}

bool openPlaySceneDirect(int mode, int level) {
  if (!selectCatalogueLevel(mode, level)) {
    // An unknown mode has no level count of its own, so the message then quotes the largest count
    // of all modes.
    const int levels = modeAt(mode) ? levelCount(mode) : maxLevelCount();
    eng::logError("no level " + std::to_string(level) + " in mode " + std::to_string(mode) + " (modes 0 to " +
                  std::to_string(modeCount() - 1) + ", levels 1 to " + std::to_string(levels) + ")");
    return false;
  }
  return eng::Engine::get().loadSceneNow("Scene");
}

bool openDailySceneDirect(const CalendarDate& date) {
  ScoreCOntrol::Init();
  DailyMaze::select(date);
  return eng::Engine::get().loadSceneNow("Scene");
}

bool openMazeCodeScene(const std::string& text) {
  // An empty string from selectCodedMaze means the code was accepted; any text is the reason it
  // was not.
  return eng::Engine::get().loadSceneNow(selectCodedMaze(text).empty() ? "Scene" : "Menu");
}

}  // namespace corridors
