/*
 * Runs the play scene: builds the level, switches its panels and answers keys, pad and loss of
 * focus. Both start and RestartGame lead to BeginGame, a routine that waits for the maze to be
 * generated before it joins player and maze. The panels also serve as the game's state: pausing,
 * keeping the screen on and the meaning of Escape are all read from which one is active. Changes
 * to the three main panels therefore go through setUI.
 */
#include "flow/game_manager.h"

#include <algorithm>
#include <string>

#include "ads/interstitial_ads.h"
#include "camera/camera_manager.h"
#include "controls/t_joy_stick.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "flow/button_control.h"
#include "game/continue_choice.h"
#include "game/daily_maze.h"
#include "game/mode_table.h"
#include "game/platform.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/maze.h"
#include "player/audio_guide.h"
#include "player/player.h"
#include "ui/back_press.h"
#include "ui/quick_start_tip.h"
#include "ui/settings_panel.h"

namespace corridors {

namespace {

bool shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

void show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

void GameManager::start() {
  instance = this;
  setUI(nullptr);
  // A daily maze leaves the remembered mode alone, so the menu's continue button still leads to
  // the mode played before it.
  if (!DailyMaze::active()) LastModePlayed::remember(ScoreCOntrol::mcurrentMode);
  if (TJoyStick* j = tJoyStick.get()) j->init();
  if (eng::GameObject* t = mazetemplate.get()) eng::destroy(t);
  startRoutine(BeginGame());
  if (InterstitialAds::instance) InterstitialAds::instance->ShowAd();
}

void GameManager::onDestroy() {
  // Releases the screen only if this controller was holding it, which covers leaving the scene in
  // the middle of an attempt.
  if (screenKeptOn_) eng::services().keepScreenOn(false);
  screenKeptOn_ = false;
  // Another controller may have taken the slot already; clearing it without this test would wipe
  // out the new one.
  if (instance == this) instance = nullptr;
}

void GameManager::setUI(eng::GameObject* objectPanel) {
  show(panelUI, false);
  show(panelWIN, false);
  show(panelPAUSE, false);
  // This return must come before the comparisons: a null argument would otherwise match the first
  // panel whose reference is empty.
  if (!objectPanel) return;
  if (objectPanel == panelUI.get()) {
    show(panelGuide, ScoreCOntrol::isGuide->Get() == 1);
    show(panelUI, true);
  } else if (objectPanel == panelWIN.get()) {
    show(panelWIN, true);
    // Picture 0 has nothing to fill, so the animation needs at least two stars. showWinResult must
    // have run before the panel is shown, since it sets winPicture_; with reduced motion its final
    // picture simply stays.
    if (winPicture_ > 0 && !PlayerSettings::reducedMotion()) startRoutine(FillStars(winPicture_));
  } else if (objectPanel == panelPAUSE.get()) {
    show(panelPAUSE, true);
  }
}

void GameManager::showPanel(Panel panel) {
  switch (panel) {
    case Panel::None: setUI(nullptr); break;
    case Panel::Play: setUI(panelUI.get()); break;
    case Panel::Win: setUI(panelWIN.get()); break;
  }
}

bool GameManager::paused() const { return shown(panelPAUSE); }

void GameManager::hideGuide() { show(panelGuide, false); }

void GameManager::showWinResult(int stars, const std::string& text) {
  if (!sprBigStart.empty() && starGameOver) {
    // One picture per star value; a larger value shows the fullest picture.
    const std::size_t pic = std::min(static_cast<std::size_t>(std::max(stars, 1)), sprBigStart.size()) - 1;
    starGameOver->sprite = sprBigStart[pic];
    winPicture_ = static_cast<int>(pic);
  }
  if (textGameOver) textGameOver->text = text;
}

eng::Routine GameManager::FillStars(int picture) {
  // The stars of the win fill in one after another: the pictures of 1, 2, ... stars.
  for (int k = 0; k <= picture; ++k) {
    // Checked on every pass, because the image may have gone during the wait.
    if (!starGameOver || static_cast<std::size_t>(k) >= sprBigStart.size()) co_return;
    starGameOver->sprite = sprBigStart[static_cast<std::size_t>(k)];
    // No wait follows the last picture. For picture 2, index 0 shows at once, 1 after 0.3 s and 2
    // after 0.6 s, ending on the one showWinResult had set.
    if (k < picture) co_await eng::WaitSeconds{kStarFillSeconds};
  }
}

void GameManager::setHint(int count) {
  if (count > 0) {
    show(plusIcon, false);
    show(hintButton, true);
  } else {
    // The hint button is not hidden at zero: pressing it then is what opens the video offer.
    show(plusIcon, true);
  }
  if (eng::UIText* t = hintText.get()) t->text = std::to_string(count);
}

eng::Routine GameManager::BeginGame() {
  // Past the mode's last level (a win of it advanced the selection): back to its first.
  const int last = modeAt(ScoreCOntrol::mcurrentMode) ? levelCount(ScoreCOntrol::mcurrentMode) : maxLevelCount();
  if (ScoreCOntrol::mcurrentLevel > last) ScoreCOntrol::mcurrentLevel = 1;
  setHint(ScoreCOntrol::hintCount->Get());
  if (CameraManager* views = cameras.get()) views->setMaterial();

  mazeInstance = eng::Ref<Maze>(eng::instantiate(mazeProto.get()));

  // A local copy, so falling back to the first stage does not change the selected mode.
  int mode = ScoreCOntrol::mcurrentMode;
  if (mode < 0 || mode >= static_cast<int>(platformProtos.size())) {
    eng::logError("GameManager: no stage for mode " + std::to_string(mode) + "; using the first");
    mode = 0;
  }
  // Cleared first, so that a stage that cannot be made leaves a null reference and not the
  // previous level's.
  platformInstance = nullptr;
  if (!platformProtos.empty()) {
    if (Platform* stage = eng::instantiate(platformProtos[static_cast<std::size_t>(mode)].get())) {
      stage->transform().setPosition(glm::vec3(0.0f));
      stage->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      platformInstance = eng::Ref<Platform>(stage);
    }
  }

  // The player exists from here on but has no maze until the build is done; code that runs in
  // between must expect player->maze to be empty.
  playerInstance = eng::Ref<Player>(eng::instantiate(playerProto.get()));
  if (AudioGuide* guide = audioGuide.get()) guide->player = playerInstance;

  Maze* maze = mazeInstance.get();
  if (!maze) {
    eng::logError("GameManager: no maze template");
    co_return;
  }
  // Frames go on while this waits, so restarts and destroys can happen here. Raw pointers taken
  // earlier must be looked up again afterwards, as is done for the maze and the player.
  co_await startRoutine(maze->Generate2());

  // The maze's object may have gone while the build waited (a stray destroy).
  maze = mazeInstance.get();
  if (!maze) co_return;
  Maze::instance = maze;
  if (CameraManager* views = cameras.get()) views->init(maze, playerInstance.get());

  Player* player = playerInstance.get();
  if (!player) {
    eng::logError("GameManager: no player template");
    co_return;
  }
  // The player's own position is the fallback when there is no stage or no begin point.
  glm::vec3 begin = player->transform().position();
  if (Platform* stage = platformInstance.get(); stage && stage->posPlayerBegin)
    begin = stage->posPlayerBegin->transform().position();
  else
    eng::logError("GameManager: the stage has no player begin point");
  player->flightView = cameras ? cameras->camera2 : eng::Ref<eng::GameObject>();
  // ButtonShowHintList finds the maze through this link, so hints have nothing to show before it
  // is set.
  player->maze = mazeInstance;
  maze->setPlayerBegin(player, begin);
}

void GameManager::RestartGame() {
  if (QuickStartTip* tip = quickStartTip.get())
    tip->noteRestart(ScoreCOntrol::mcurrentMode, ScoreCOntrol::mcurrentLevel);
  // Routines stop before anything is destroyed. A BeginGame still waiting for its maze would
  // otherwise resume alongside the new one and work on the wrong objects; a running star animation
  // ends here too.
  stopAllRoutines();
  if (Maze* maze = mazeInstance.get()) maze->destroyAll();
  if (Player* player = playerInstance.get()) eng::destroy(player->gameObject());
  if (Platform* stage = platformInstance.get()) eng::destroy(stage->gameObject());
  startRoutine(BeginGame());
}

void GameManager::pauseWhenAway() {
  // An attempt in play stops while the app is away: its clock stands still, and coming
  // back shows the pause panel; it never resumes by itself.
  if (!shown(panelUI)) return;
  Player* p = playerInstance.get();
  // A won attempt is left alone even if the play panel is still up, so the pause panel does not
  // get in the way of the win.
  if (p && p->hasWon()) return;
  setUI(panelPAUSE.get());
  eng::logInfo("paused: the app went away");
}

void GameManager::keepScreenOnWhilePlaying() {
  // From the intro to the win panel; not while paused (nor in the menu: see onDestroy).
  Player* p = playerInstance.get();
  const bool want = p && !shown(panelPAUSE) && !shown(panelWIN);
  // Runs every frame, but the service is called only when the wanted state changes.
  if (want == screenKeptOn_) return;
  screenKeptOn_ = want;
  eng::services().keepScreenOn(want);
}

void GameManager::update() {
  eng::Input& in = eng::input();
  if (in.wentAway()) pauseWhenAway();
  keepScreenOnWhilePlaying();
  if (in.getKeyDown(eng::Key::Space)) RestartGame();
  // One back press does one thing: if it closed the settings, the panels beneath stay as they are.
  // The closing call has an effect, so it must stay behind the backPressed() test. Otherwise pause
  // resumes, a win leaves for the menu, and play pauses.
  if (backPressed() && !closeSettingsOnEscape(settings.get())) {
    if (shown(panelPAUSE))
      setUI(panelUI.get());
    else if (shown(panelWIN))
      eng::loadScene("Menu");
    else if (shown(panelUI))
      setUI(panelPAUSE.get());
  } else if (in.getPadDown(eng::PadButton::Start) && !settingsPanelShown(settings.get())) {
    if (shown(panelPAUSE))
      setUI(panelUI.get());
    else if (shown(panelUI) && !shown(panelWIN))
      setUI(panelPAUSE.get());
  }
  // The hint and the camera as their buttons give them, while no dialog covers the play.
  if (shown(panelUI) && !eng::Engine::get().ui().focus.modalShown()) {
    ButtonControl* b = buttons.get();
    if (b && in.getPadDown(eng::PadButton::X)) b->ButtonShowHintList();
    if (b && in.getPadDown(eng::PadButton::Y)) b->ButtonCameraPress();
  }
}

void GameManager::refs(eng::RefVisitor& v) {
  v("mazeProto", mazeProto);
  v("playerProto", playerProto);
  v("mazeInstance", mazeInstance);
  v("playerInstance", playerInstance);
  v("panelUI", panelUI);
  v("panelWIN", panelWIN);
  v("panelPAUSE", panelPAUSE);
  v("tJoyStick", tJoyStick);
  v("panelGuide", panelGuide);
  v("panelVideoAds", panelVideoAds);
  v("hintButton", hintButton);
  v("hintText", hintText);
  v("videoText", videoText);
  v("videoButtonNO", videoButtonNO);
  v("videoButtonOK", videoButtonOK);
  v("starGameOver", starGameOver);
  v("textGameOver", textGameOver);
  v("mazetemplate", mazetemplate);
  v("platformProtos", platformProtos);
  v("platformInstance", platformInstance);
  v("plusIcon", plusIcon);
  v("cameras", cameras);
  v("buttons", buttons);
  v("audioGuide", audioGuide);
  v("quickStartTip", quickStartTip);
}

}  // namespace corridors
