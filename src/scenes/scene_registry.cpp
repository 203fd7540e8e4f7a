#include "scenes/scene_registry.h"

#include <string>

#include "camera/look_marks.h"
#include "controls/controls_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "game/attempt.h"
#include "game/daily_maze.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/levels/level_catalogue.h"
#include "maze/trail.h"
#include "scenes/menu_scene.h"
#include "scenes/play_scene.h"
#include "ui/settings_panel.h"

void registerGameScenes() {
  eng::Engine::get().registerScene("Menu", buildMenuScene);
  eng::Engine::get().registerScene("Scene", buildPlayScene);

  eng::addStateProvider("mode", [] { return nlohmann::json(ScoreCOntrol::mcurrentMode); });
  eng::addStateProvider("level", [] { return nlohmann::json(ScoreCOntrol::mcurrentLevel); });
  eng::addStateProvider("hints", [] { return nlohmann::json(ScoreCOntrol::hintCount->Get()); });
  eng::addStateProvider("store", [] {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : eng::settings().all()) j[key] = value;
    return j;
  });
  // `panels` is shared: the menu's panels in the menu, the play panels in play.
  eng::addStateProvider("panels", [] {
    nlohmann::json j = menuPanelsState();
    return j.is_null() ? playPanelsState() : j;
  });
  eng::addStateProvider("player", playerState);
  eng::addStateProvider("camera", cameraState);
  eng::addStateProvider("hintMarkersShown", hintMarkersState);
  eng::addStateProvider("counts", liveCountsState);
  eng::addStateProvider("levels", menuLevelsState);
  eng::addStateProvider("sound", soundState);
  eng::addStateProvider("controls", controlsState);
  eng::addStateProvider("attempt", attemptState);
  eng::addStateProvider("trail", [] { return nlohmann::json(trailState()); });
  eng::addStateProvider("daily", dailyState);
  eng::addStateProvider("look", lookMarksState);
  eng::addStateProvider("settings", PlayerSettings::state);
  eng::addStateProvider("settingsPanel", [] { return nlohmann::json(settingsPanelShown()); });
  eng::addStateProvider("sliders", eng::shownSliders);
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
