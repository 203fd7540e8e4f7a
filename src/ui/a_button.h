#pragma once
// One level button of the menu: starts level Index of the chosen difficulty.
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/sound_cues.h"

namespace corridors {

class MainMenu;

class AButton : public eng::ComponentT<AButton> {
 public:
  int Index = 0;                   // the level number, 1 to 20
  eng::Ref<eng::UIText> text;      // label; set up once, never changed
  eng::Ref<eng::UIImage> image;    // background
  eng::Ref<eng::UIImage> star;     // star picture, or the padlock when locked
  eng::Ref<eng::UIText> bestTime;  // the level's best time once completed; may be unset
  eng::Ref<SoundCues> sounds;      // the click and the padlock
  eng::Ref<MainMenu> menu;         // says which level opens a locked one

  // Bound to the button's click: records the level and loads the play scene.
  void buttonPress();
  // A tap on the button while it is locked: it shakes, the padlock sounds, and the menu
  // says which level opens it.
  void lockedPress();

  // The references inside the button follow a clone; the sounds and the menu lie outside it.
  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
