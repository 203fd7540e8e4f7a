/*
 * Builds the ring and rim under the character and scales them together each frame in a sine pulse.
 * The paused seconds it adds up are taken off the clock, so the phase stands still during a pause
 * and resumes where it stopped.
 */
#include "player/player_locator.h"

#include <cmath>

#include "assets/locator_assets.h"
#include "assets/look_palette.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/play_panels.h"

namespace corridors {

void PlayerLocator::update() {
  if (playPaused(panels)) heldFor_ += eng::time().deltaTime;
  float k = 0.0f;
  // With pulsing off k stays 0 and the scale is exactly 1; otherwise the sine maps to 0..1, so the
  // default pulseScale of 0.08 gives 1.0 to 1.08.
  if (lookPulsing())
    k = 0.5f + 0.5f * std::sin(static_cast<float>(eng::time().time - heldFor_) * pulseHertz * 6.2831853f);
  const float s = 1.0f + pulseScale * k;
  transform().localScale = glm::vec3(s, 1.0f, s);
}

eng::GameObject* buildPlayerLocator(eng::GameObject* player) {
  eng::GameObject* o = player->createChild("Locator");
  o->addComponent<PlayerLocator>();
  auto* ring = o->addComponent<eng::MeshRenderer>();
  ring->mesh = locatorRingMesh();
  ring->material = locatorMaterial();
  eng::GameObject* rim = o->createChild("Locator Rim");
  auto* r = rim->addComponent<eng::MeshRenderer>();
  r->mesh = locatorRimMesh();
  r->material = locatorRimMaterial();
  return o;
}

}  // namespace corridors
