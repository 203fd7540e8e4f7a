#pragma once
#include <functional>

#include "engine/component.h"
#include "engine/ref.h"
#include "ui/sound_engine.h"

namespace corridors {

class GameManager;
class MainMenu;

// Click handlers that the buttons of both scenes are bound to. No state of its own
// beyond what it acts on, which the scene builder hands it: the play controller (and
// through it the views, the player and its maze) or the menu. A handler pressed in the
// scene that lacks its targets does nothing beyond its click.
class ButtonControl : public eng::ComponentT<ButtonControl> {
 public:
  eng::Ref<GameManager> game;    // the play scene's
  eng::Ref<MainMenu> menu;       // the menu scene's
  eng::Ref<SoundEngine> sounds;  // the scene's: the handlers' click, the sound switches

  // A click bound to one handler of `b` (nothing once `b` is gone).
  static std::function<void()> bind(ButtonControl* b, void (ButtonControl::*handler)());

  void refs(eng::RefVisitor& v);

  // play scene
  void ButtonCameraPress();
  void ButtonPause();
  void ButtonReSume();
  void ButtonRestart();
  void ButtonNext();
  void ButtonHome();
  void ButtonShowHintList();
  void ButtonVideoOk();
  void ButtonVideoCancel();
  void ButtonGuide();
  void ButtonUndo();

  // menu scene
  // The difficulty buttons: each mode of the mode table has one, named after its
  // table row ("ButtonEasy", ...); the first three are also these named handlers.
  void ButtonMode(int mode);
  void ButtonEasy();
  void ButtonNormal();
  void ButtonHard();
  void ButtonDaily();  // today's daily maze (UTC)
  // Straight into play: the newest unfinished level of the mode played last.
  void ButtonContinue();
  void ButtonBackToMainmenu();
  void ButtonSoundPress();
  void ButtonSFXPress();

  // any scene
  void ButtonRatePress();
  void ButtonPolicyPress();
  void ButtonMoreGamePress();

 private:
  void click() const;
};

}  // namespace corridors
