/*
 * Turns button presses into actions on the play controller, the menu, the stored settings and the
 * adverts. A press comes in through the closure made by bind; the handler then looks up its target
 * through a Ref and skips whatever is absent. Choices of mode, level or daily maze pass to the
 * play scene through static state, so they are written before loadScene. Hints are spent here, and
 * once none is left the same button offers a rewarded video instead.
 */
#include "flow/button_control.h"

#include <string>

#include "ads/ads_setup.h"
#include "ads/rewarded_ads.h"
#include "camera/camera_manager.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "engine/settings_store.h"
#include "flow/game_manager.h"
#include "game/continue_choice.h"
#include "game/daily_maze.h"
#include "game/given_maze.h"
#include "game/score_control.h"
#include "maze/maze.h"
#include "player/player.h"
#include "ui/main_menu.h"
#include "ui/sound_engine.h"

namespace corridors {

namespace {

// A web page from the settings; an empty address opens nothing.
void openConfiguredUrl(const char* key) {
  // A key missing from the settings counts as an empty address, so both cases end in the log line
  // below.
  std::string url = eng::config().has(key) ? eng::config().getString(key) : std::string();
  if (url.empty()) {
    eng::logError(std::string("no address set for ") + key);
    return;
  }
  eng::services().openUrl(url);
}

void showObject(eng::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void restartLevel(GameManager* gm) {
  if (!gm) return;
  // RestartGame does not touch the three main panels, so they are hidden here first; otherwise a
  // win or pause panel would stay up over the level being rebuilt.
  gm->setUI(nullptr);
  gm->RestartGame();
}

}  // namespace

std::function<void()> ButtonControl::bind(ButtonControl* b, void (ButtonControl::*handler)()) {
  // The closure keeps a Ref instead of the raw pointer and resolves it at every press, because a
  // button can outlive the component it calls.
  eng::Ref<ButtonControl> ref(b);
  return [ref, handler] {
    if (ButtonControl* p = ref.get()) (p->*handler)();
  };
}

void ButtonControl::refs(eng::RefVisitor& v) {
  v("game", game);
  v("menu", menu);
  v("sounds", sounds);
}

void ButtonControl::click() const {
  if (SoundEngine* s = sounds.get()) s->playCue(SoundCue::Click);
}

void ButtonControl::ButtonCameraPress() {
  click();
  if (GameManager* gm = game.get(); gm && gm->cameras) gm->cameras->setNextCamera();
}

void ButtonControl::ButtonMode(int mode) {
  click();
  // The mode is stored before the menu is looked up, so it is already set when initSelectLevel
  // runs, which takes no argument.
  ScoreCOntrol::mcurrentMode = mode;
  MainMenu* m = menu.get();
  if (!m) return;
  if (m->panelUI) m->panelUI->setActive(false);
  if (m->panelLevel) m->panelLevel->setActive(true);
  m->initSelectLevel();
}

void ButtonControl::ButtonEasy() { ButtonMode(0); }
void ButtonControl::ButtonNormal() { ButtonMode(1); }
void ButtonControl::ButtonHard() { ButtonMode(2); }

void ButtonControl::ButtonDaily() {
  click();
  // The selection has to come before the load: GameManager::start and ButtonNext both ask
  // DailyMaze::active().
  DailyMaze::select(DailyMaze::today());
  eng::loadScene("Scene");
}

void ButtonControl::ButtonContinue() {
  click();
  // The choice is taken once, before any of the statics change, and the copy feeds all the writes.
  // The level is assigned after setCurrentLevel, so c.level is the value that stands when the
  // scene loads.
  const ContinueChoice c = continueChoice();
  ScoreCOntrol::mcurrentMode = c.mode;
  ScoreCOntrol::setCurrentLevel(ScoreCOntrol::levelArrayOfMode(c.mode), ScoreCOntrol::levelOfMode(c.mode));
  ScoreCOntrol::mcurrentLevel = c.level;
  eng::loadScene("Scene");
}

void ButtonControl::ButtonBackToMainmenu() {
  click();
  MainMenu* m = menu.get();
  if (!m) return;
  if (m->panelUI) m->panelUI->setActive(true);
  if (m->panelLevel) m->panelLevel->setActive(false);
}

void ButtonControl::ButtonPause() {
  click();
  // There is no separate pause flag: GameManager::paused() only asks whether this panel is active,
  // so showing it is the pause.
  if (GameManager* gm = game.get()) gm->setUI(gm->panelPAUSE.get());
}

void ButtonControl::ButtonReSume() {
  click();
  if (GameManager* gm = game.get()) gm->setUI(gm->panelUI.get());
}

void ButtonControl::ButtonRestart() {
  click();
  restartLevel(game.get());
}

void ButtonControl::ButtonNext() {
  // A daily or given maze has no next one: back to the menu (which shows the day's result).
  if (DailyMaze::active() || GivenMaze::active()) {
    // ButtonHome plays the click itself, which is why this branch comes before the click below;
    // the other order would play it twice.
    ButtonHome();
    return;
  }
  click();
  // The same call as a restart: the win has already moved the selected level on, so rebuilding
  // gives the next one.
  restartLevel(game.get());
}

void ButtonControl::ButtonHome() {
  click();
  eng::loadScene("Menu");
}

// With a hint left, spends it and shows the list; otherwise opens the video panel, with no click
// cue. GameManager::update also calls this for the pad's X button.
void ButtonControl::ButtonShowHintList() {
  GameManager* gm = game.get();
  SuperInt& hints = *ScoreCOntrol::hintCount;
  if (hints.Get() >= 1) {
    click();
    {
      eng::SettingsBatch batch;
      // With 3 hints this stores 2 and the button then shows 2. With 1 it stores 0, and setHint
      // brings up the plus icon.
      hints.SetAndSave(hints.Get() - 1);
    }
    if (gm) gm->setHint(hints.Get());
    // The maze the player was placed in (none while the level is still being built).
    Player* p = gm ? gm->playerInstance.get() : nullptr;
    if (Maze* maze = p ? p->maze.get() : nullptr) maze->showHintList();
    return;
  }
  if (!gm) return;
  showObject(gm->panelVideoAds.get(), true);
  // A missing advert object counts the same as no video ready. The panel still opens in that case,
  // but only with the explaining text, since both buttons below follow canOffer.
  const bool canOffer = RewardedAds::instance && RewardedAds::instance->checkCanShowRewardAds();
  if (canOffer) {
    if (gm->videoText)
      gm->videoText->text = "Watch the video to get 3 times help(hint).\nDo you want to watch video ads?";
  } else {
    // Only a real network failure asks to check the network.
    if (gm->videoText)
      gm->videoText->text =
          rewardedVideosRefused() ? "No more hints for now" : "No Video Ads. please check your network and try again.";
  }
  if (gm->videoButtonNO) gm->videoButtonNO->gameObject()->setActive(canOffer);
  if (gm->videoButtonOK) gm->videoButtonOK->gameObject()->setActive(canOffer);
}

void ButtonControl::ButtonVideoOk() {
  // The offer is closed before the video is asked for, so the panel is gone whether or not one can
  // be shown.
  if (GameManager* gm = game.get()) showObject(gm->panelVideoAds.get(), false);
  // The hints a reward brings reach the hint button of whichever controller is live then.
  if (RewardedAds::instance)
    RewardedAds::instance->ShowRewardedAd([](int count) {
      if (GameManager::instance) GameManager::instance->setHint(count);
    });
}

void ButtonControl::ButtonVideoCancel() {
  if (GameManager* gm = game.get()) showObject(gm->panelVideoAds.get(), false);
}

void ButtonControl::ButtonGuide() {
  // GameManager::setUI tests for this 1, so the guide also returns whenever the play panel is
  // shown again while the flag stays set.
  ScoreCOntrol::isGuide->SetAndSave(1);
  if (GameManager* gm = game.get()) showObject(gm->panelGuide.get(), true);
}

void ButtonControl::ButtonUndo() {
  click();
  if (GameManager* gm = game.get(); gm && gm->playerInstance) gm->playerInstance->Undo();
}

void ButtonControl::ButtonSoundPress() {
  // The flag is flipped first, and both the music source and the icon are set from it, so the
  // three agree even if they had drifted apart.
  SoundEngine::isSoundMusic = !SoundEngine::isSoundMusic;
  const bool on = SoundEngine::isSoundMusic;
  if (SoundEngine* s = sounds.get(); s && s->music) s->music->setEnabled(on);
  if (MainMenu* m = menu.get(); m && m->imageMusic) m->imageMusic->sprite = on ? m->imageMusicOn : m->imageMusicOff;
  click();
}

void ButtonControl::ButtonSFXPress() {
  SoundEngine::isSoundSFX = !SoundEngine::isSoundSFX;
  const bool on = SoundEngine::isSoundSFX;
  // The source is switched before the closing click, so turning effects on is confirmed by a cue
  // that can be heard.
  if (SoundEngine* s = sounds.get(); s && s->audioSource) s->audioSource->setEnabled(on);
  if (MainMenu* m = menu.get(); m && m->imageSFX) m->imageSFX->sprite = on ? m->imageSFXOn : m->imageSFXOff;
  click();  // silent when effects were just switched off: the source is disabled
}

void ButtonControl::ButtonRatePress() {
  click();
  openConfiguredUrl("urls.store");
}

void ButtonControl::ButtonPolicyPress() {
  click();
  openConfiguredUrl("urls.policy");
}

void ButtonControl::ButtonMoreGamePress() {
  click();
  openConfiguredUrl("urls.developer");
}

}  // namespace corridors
