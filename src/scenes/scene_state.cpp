// Sections: registration | the menu's keys | the play scene's keys
#include "scenes/scene_state.h"

#include <cmath>

#include "camera/camera_manager.h"
#include "camera/look_marks.h"
#include "camera/pinch_zoom.h"
#include "controls/controls_state.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "engine/ui/widgets.h"
#include "flow/game_manager.h"
#include "game/attempt.h"
#include "game/daily_maze.h"
#include "game/platform.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/codes/played_maze_code.h"
#include "maze/hint_list.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/target.h"
#include "maze/trail.h"
#include "player/animator.h"
#include "player/audio_guide.h"
#include "player/player.h"
#include "ui/a_button.h"
#include "ui/code_entry.h"
#include "ui/lab_panel.h"
#include "ui/main_menu.h"
#include "ui/progress_keeping.h"
#include "ui/settings_panel.h"
#include "ui/sound_engine.h"

namespace corridors {

using eng::GameObject;

// ---------------------------------------------------------------- the live scene

namespace {

// The newest live component of a kind, from the world (as an instance set at awake names it).
template <class T>
T* newestLive() {
  // The loop does not stop at a match: each later one overwrites `found`, so the last in the
  // world's list wins, and null comes back when there is none. Objects marked destroyed can still
  // be in the list, so they are passed over.
  T* found = nullptr;
  for (const auto& o : eng::world().objects())
    if (!o->isDestroyed())
      if (T* c = o->getComponent<T>()) found = c;
  return found;
}

// The scene roots, once their scenes have started; the rest is reached from them.
GameManager* liveGame() { return GameManager::instance; }
MainMenu* liveMenu() { return MainMenu::instance; }

// Null in two cases: no game manager, or a game manager whose player reference is empty. The
// reports below test for it before reading anything.
Player* livePlayer() {
  GameManager* gm = liveGame();
  return gm ? gm->playerInstance.get() : nullptr;
}

// The maze the player was placed in: none while a level is still being built.
Maze* liveMaze() {
  Player* p = livePlayer();
  return p ? p->maze.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- registration

void registerSceneState() {
  // Each provider is a function that captures nothing: it looks up the live scene or a static when
  // it is called. A pointer taken here instead would go stale as soon as a scene is replaced.
  eng::addStateProvider("mode", [] { return nlohmann::json(ScoreCOntrol::mcurrentMode); });
  eng::addStateProvider("level", [] { return nlohmann::json(ScoreCOntrol::mcurrentLevel); });
  eng::addStateProvider("hints", [] { return nlohmann::json(ScoreCOntrol::hintCount->Get()); });
  // Starts from an empty object, so a store without entries prints {} and not null.
  eng::addStateProvider("store", [] {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : eng::settings().all()) j[key] = value;
    return j;
  });
  // `panels` is shared: the menu's panels in the menu, the play panels in play.
  eng::addStateProvider("panels", [] {
    // The null that menuPanelsState() gives without a menu is what hands over to the play panels.
    // With neither scene alive the key itself is null.
    nlohmann::json j = menuPanelsState();
    return j.is_null() ? playPanelsState() : j;
  });
  eng::addStateProvider("player", playerState);
  eng::addStateProvider("camera", cameraState);
  eng::addStateProvider("hintMarkersShown", hintMarkersState);
  eng::addStateProvider("counts", liveCountsState);
  eng::addStateProvider("levels", menuLevelsState);
  eng::addStateProvider("sound", soundState);
  eng::addStateProvider("controls", [] { return controlsState(liveGame() ? liveGame()->swipes.get() : nullptr); });
  eng::addStateProvider("attempt", [] { return attemptState(liveGame()); });
  eng::addStateProvider("trail", [] { return nlohmann::json(trailState(liveMaze())); });
  eng::addStateProvider("daily", dailyState);
  eng::addStateProvider("look", lookMarksState);
  eng::addStateProvider("settings", PlayerSettings::state);
  eng::addStateProvider("settingsPanel", [] {
    // The game's panel is asked first and the menu's only without a game. With neither, the
    // function gets a null pointer.
    const GameManager* g = liveGame();
    const MainMenu* m = liveMenu();
    return nlohmann::json(settingsPanelShown(g ? g->settings.get() : m ? m->settings.get() : nullptr));
  });
  eng::addStateProvider("sliders", eng::shownSliders);
  eng::addStateProvider("lab", [] { return labPanelState(liveMenu() ? liveMenu()->lab.get() : nullptr); });
  eng::addStateProvider("maze", [] { return mazeCodeState(liveMaze()); });
  eng::addStateProvider("run", [] { return runCodeState(liveMaze()); });
  eng::addStateProvider("backupDialog", [] {
    // The game's own dialog where it is installed; the page keeps its boxes outside the game.
    return progressKeeping().state ? progressKeeping().state() : nlohmann::json(nullptr);
  });
  eng::addStateProvider("announce", AudioGuide::state);
  eng::addStateProvider("audioGuide", [] { return nlohmann::json(PlayerSettings::audioGuide()); });
  eng::addStateProvider("pad", [] {
    // The focused object's name is given only while the focus is visible; a hidden focus and a
    // focus on nothing both print null.
    eng::UiFocus& f = eng::Engine::get().ui().focus;
    eng::GameObject* o = f.visible() ? f.focused() : nullptr;
    return nlohmann::json{{"lastUsed", eng::input().padLastUsed()},
                          {"focus", o ? nlohmann::json(o->name) : nlohmann::json(nullptr)}};
  });
  // `state` is an empty std::function until installCodeEntryPanel() sets it, and calling an empty
  // one throws, so it is tested first.
  eng::addStateProvider("codeEntry", [] {
    // The game's own dialog where it is installed; the page keeps its box outside the game.
    return codeEntry().state ? codeEntry().state() : nlohmann::json(nullptr);
  });
}

// ---------------------------------------------------------------- the menu's keys

namespace {

// Finds the star count by comparing the button's picture with the menu's list: a button showing
// sprStart[2] gives 2. Gives -1 without a star image, or when the picture is not in that list, as
// with a padlock.
int shownStar(const MainMenu& menu, const AButton& b) {
  if (!b.star) return -1;
  for (std::size_t k = 0; k < menu.sprStart.size(); ++k)
    if (b.star->sprite == menu.sprStart[k]) return static_cast<int>(k);
  return -1;
}

}  // namespace

nlohmann::json menuPanelsState() {
  MainMenu* m = liveMenu();
  if (!m) return nullptr;
  // An unset panel reads as false, the same as a hidden one; null is kept for having no menu at
  // all.
  return {{"difficulty", m->panelUI && m->panelUI->activeSelf()},
          {"level", m->panelLevel && m->panelLevel->activeSelf()}};
}

nlohmann::json menuLevelsState() {
  MainMenu* m = liveMenu();
  if (!m) return nullptr;
  nlohmann::json out = nlohmann::json::array();
  // An unset entry is skipped and leaves no placeholder, so the array holds only the buttons that
  // exist, in the menu's order.
  for (auto& ref : m->gameObjectArrayButton) {
    AButton* b = ref.get();
    if (!b) continue;
    auto* w = b->gameObject()->getComponent<eng::Button>();
    int star = shownStar(*m, *b);
    // A default-built json value is null, which is how the -1 of shownStar() is printed. A button
    // object without its Button widget counts as not interactable.
    out.push_back(
        {{"interactable", w && w->interactable}, {"star", star < 0 ? nlohmann::json() : nlohmann::json(star)}});
  }
  return out;
}

// Reads two statics, so unlike the scene reports this one answers in every scene and is never
// null.
nlohmann::json soundState() { return {{"music", SoundEngine::isSoundMusic}, {"sfx", SoundEngine::isSoundSFX}}; }

// ---------------------------------------------------------------- the play scene's keys

nlohmann::json playPanelsState() {
  GameManager* gm = liveGame();
  if (!gm) return nullptr;
  // Tests the reference before the object, so a panel that was never set reads as hidden.
  auto shown = [](const eng::Ref<GameObject>& o) { return o && o->activeSelf(); };
  return {{"ui", shown(gm->panelUI)},
          {"win", shown(gm->panelWIN)},
          {"pause", shown(gm->panelPAUSE)},
          {"guide", shown(gm->panelGuide)},
          {"video", shown(gm->panelVideoAds)}};
}

nlohmann::json playerState() {
  Player* p = livePlayer();
  if (!p) return nullptr;
  // Stays null while the player stands in no cell. Otherwise the two numbers form a json array, so
  // x 3 and z 5 print as [3, 5].
  nlohmann::json cell = nullptr;
  if (MazeCell* c = p->currentCell.get()) cell = {c->coordinates.x, c->coordinates.z};
  const Animator* a = p->anim.get();
  // Without an animator "running" is false. "blocked" carries the number of frames since the
  // player was blocked, or null while framesSinceBlocked() holds no value.
  return {{"cell", cell},
          {"canMove", p->isCanmove},
          {"heading", directionName(p->currentDirection)},
          {"running", a ? a->GetBool("IsRun") : false},
          {"blocked", p->framesSinceBlocked() ? nlohmann::json(*p->framesSinceBlocked()) : nlohmann::json()}};
}

nlohmann::json cameraState() {
  // Searched for in the world, not reached through the game manager as the player and the maze
  // are.
  CameraManager* cm = newestLive<CameraManager>();
  if (!cm) return nullptr;
  // Stays null when the manager has no third camera or that object has no Camera. Otherwise it is
  // rounded to two decimals so float noise does not show in the report: 47.1234 is scaled to
  // 4712.34, rounded to 4712 and printed as 47.12.
  nlohmann::json fov = nullptr;
  if (GameObject* viewer = cm->camera3.get())
    if (auto* cam = viewer->getComponent<eng::Camera>())
      fov = std::round(static_cast<double>(cam->fieldOfView) * 100.0) / 100.0;
  return {{"index", cm->indexCamera}, {"fov", fov}};
}

nlohmann::json hintMarkersState() {
  Maze* maze = liveMaze();
  // Without a maze or a hint list this is false, not null: the key is a plain yes or no in every
  // scene.
  HintList* hints = maze ? maze->hintListInstance.get() : nullptr;
  return hints != nullptr && hints->gameObject()->activeSelf();
}

nlohmann::json liveCountsState() {
  // The tests below are independent, so an object carrying two of these components is counted
  // under both. A marker's x decides its count: -1.5 adds to `start`, while 0 and above adds to
  // `end`.
  int maze = 0, player = 0, stage = 0, start = 0, end = 0, hintList = 0, camera = 0;
  for (const auto& o : eng::world().objects()) {
    // An object already marked destroyed may still be listed; counting it would show two of a kind
    // while one replaces the other.
    if (o->isDestroyed()) continue;
    if (o->getComponent<Maze>()) ++maze;
    if (o->getComponent<Player>()) ++player;
    if (o->getComponent<Platform>()) ++stage;
    if (o->getComponent<HintList>()) ++hintList;
    // The player's camera is told apart by its PinchZoom component, not by being a Camera, so
    // other cameras are not counted.
    if (o->getComponent<PinchZoom>()) ++camera;
    // Both markers come from one template; the start one stands west of the maze.
    if (o->getComponent<Target>()) ++(o->transform().position().x < 0.0f ? start : end);
  }
  return {{"maze", maze},     {"player", player},     {"stage", stage},        {"startMarker", start},
          {"endMarker", end}, {"hintList", hintList}, {"playerCamera", camera}};
}

}  // namespace corridors
