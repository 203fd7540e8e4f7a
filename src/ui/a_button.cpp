#include "ui/a_button.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "game/score_control.h"
#include "ui/main_menu.h"
#include "ui/sound_engine.h"

namespace corridors {

void AButton::buttonPress() {
  if (SoundEngine::instance) SoundEngine::play(SoundEngine::instance->click);
  ScoreCOntrol::mcurrentLevel = Index;
  eng::logInfo("index | " + std::to_string(Index));
  eng::loadScene("Scene");
}

void AButton::lockedPress() {
  if (SoundEngine::instance) SoundEngine::play(SoundEngine::instance->padlock);
  if (MainMenu* m = MainMenu::instance) m->lockedLevelTapped(this);
}

void AButton::refs(eng::RefVisitor& v) {
  v("text", text);
  v("image", image);
  v("star", star);
  v("bestTime", bestTime);
}

}  // namespace corridors
