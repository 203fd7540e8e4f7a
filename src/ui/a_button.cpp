#include "ui/a_button.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "game/player_settings.h"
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
  if (MainMenu* m = MainMenu::instance) m->showLockedMessage();
  eng::GameObject* o = gameObject();
  if (!shaking_) restX_ = o->transform().localPosition.x;
  shaking_ = true;
  const float rest = restX_;
  eng::Ref<AButton> self(this);
  eng::TweenOptions opt;
  opt.ease = eng::Ease::Linear;
  opt.onComplete = [self, rest] {
    if (AButton* b = self.get()) {
      b->transform().localPosition.x = rest;
      b->shaking_ = false;
    }
  };
  // A few quick side-to-side swings that die away; none under reduced motion.
  const float amplitude = PlayerSettings::reducedMotion() ? 0.0f : 12.0f;
  eng::tweens().value(
      o, 0.0f, 1.0f, 0.35f,
      [self, rest, amplitude](float t) {
        if (AButton* b = self.get())
          b->transform().localPosition.x = rest + amplitude * (1.0f - t) * std::sin(t * 6.2831853f * 3.0f);
      },
      std::move(opt));
}

void AButton::remapReferences(const eng::CloneMap& m) {
  m.remap(text);
  m.remap(image);
  m.remap(star);
  m.remap(bestTime);
}

}  // namespace corridors
