#pragma once
#include "engine/context_slots.h"
#include "engine/ref.h"
#include "ui/sound_engine.h"

namespace corridors {

// Click handlers that the buttons of both scenes are bound to. No state of
// its own: each handler reaches what it acts on through that component's
// static instance. A handler pressed in the scene that lacks its targets
// does nothing beyond its click.
class ButtonControl {
 public:
  struct Statics {  // on the context
    eng::Ref<SoundEngine> sounds;
  };
  // The scene's sounds, handed over by its set-up: the handlers' click.
  static constexpr eng::SlotField<&Statics::sounds> sounds{};

  // play scene
  static void ButtonCameraPress();
  static void ButtonPause();
  static void ButtonReSume();
  static void ButtonRestart();
  static void ButtonNext();
  static void ButtonHome();
  static void ButtonShowHintList();
  static void ButtonVideoOk();
  static void ButtonVideoCancel();
  static void ButtonGuide();
  static void ButtonUndo();

  // menu scene
  // The difficulty buttons: each mode of the mode table has one, named after its
  // table row ("ButtonEasy", ...); the first three are also these named handlers.
  static void ButtonMode(int mode);
  static void ButtonEasy();
  static void ButtonNormal();
  static void ButtonHard();
  static void ButtonDaily();  // today's daily maze (UTC)
  // Straight into play: the newest unfinished level of the mode played last.
  static void ButtonContinue();
  static void ButtonBackToMainmenu();
  static void ButtonSoundPress();
  static void ButtonSFXPress();

  // any scene
  static void ButtonRatePress();
  static void ButtonPolicyPress();
  static void ButtonMoreGamePress();
};

}  // namespace corridors
