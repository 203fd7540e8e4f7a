/*
 * Answers taps on a level button: an open one stores its Index as the current level before loading
 * the play scene, a locked one sounds the padlock and hands itself to the menu.
 */
#include "ui/a_button.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "game/score_control.h"
#include "ui/main_menu.h"

namespace corridors {

void AButton::buttonPress() {
  playCue(sounds.get(), SoundCue::Click);
  ScoreCOntrol::mcurrentLevel = Index;
  eng::logInfo("index | " + std::to_string(Index));
  eng::loadScene("Scene");
}

void AButton::lockedPress() {
  playCue(sounds.get(), SoundCue::Padlock);
  if (MainMenu* m = menu.get()) m->lockedLevelTapped(this);
}

void AButton::refs(eng::RefVisitor& v) {
  v("text", text);
  v("image", image);
  v("star", star);
  v("bestTime", bestTime);
}

}  // namespace corridors
