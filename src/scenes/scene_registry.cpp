#include "scenes/scene_registry.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/daily_maze.h"
#include "game/given_maze.h"
#include "game/score_control.h"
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
  DailyMaze::leave();
  if (!isCatalogueLevel(mode, level)) {
    const int levels = modeAt(mode) ? levelCount(mode) : maxLevelCount();
    eng::logError("no level " + std::to_string(level) + " in mode " + std::to_string(mode) + " (modes 0 to " +
                  std::to_string(modeCount() - 1) + ", levels 1 to " + std::to_string(levels) + ")");
    return false;
  }
  // As choosing the mode in the menu would: the progress loaded, that mode's objects bound.
  ScoreCOntrol::Init();
  ScoreCOntrol::mcurrentMode = mode;
  ScoreCOntrol::mcurrentLevel = level;
  ScoreCOntrol::setCurrentLevel(ScoreCOntrol::levelArrayOfMode(mode), ScoreCOntrol::levelOfMode(mode));
  return eng::Engine::get().loadSceneNow("Scene");
}

bool openDailySceneDirect(const CalendarDate& date) {
  ScoreCOntrol::Init();
  DailyMaze::select(date);
  return eng::Engine::get().loadSceneNow("Scene");
}

bool openMazeCodeScene(const std::string& text) {
  const MazeCodeResult r = decodeMazeCode(text);
  if (!r.ok) {
    eng::logError(r.error);
    return eng::Engine::get().loadSceneNow("Menu");
  }
  switch (r.code.kind) {
    case MazeCodeKind::Level: return openPlaySceneDirect(r.code.mode, r.code.level);
    case MazeCodeKind::Daily: return openDailySceneDirect(r.code.date);
    case MazeCodeKind::HandMade:
      ScoreCOntrol::Init();
      GivenMaze::select(givenMazeOf(r.code.handMade, normalizeMazeCode(text)));
      return eng::Engine::get().loadSceneNow("Scene");
    case MazeCodeKind::Lab:
      ScoreCOntrol::Init();
      GivenMaze::select(givenMazeOfLab(r.code.lab, normalizeMazeCode(text)));
      return eng::Engine::get().loadSceneNow("Scene");
  }
  return eng::Engine::get().loadSceneNow("Menu");
}

}  // namespace corridors
