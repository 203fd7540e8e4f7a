/*
 * Poses a figure from two running phases, one for steps and one for breathing. start records the
 * rest pose, and each update moves the weight run_ towards the "IsRun" parameter, advances the
 * phases and mixes both motions by that weight. Every pose is computed from the rest pose rather
 * than the previous frame, so errors do not build up, but start has to run first.
 */
#include "player/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ref_visitor.h"
#include "game/play_panels.h"

namespace corridors {

namespace {
constexpr float kTwoPi = 6.2831853f;

glm::quat pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
}  // namespace

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

Animator::Rest Animator::restOf(const eng::Ref<eng::GameObject>& o) {
  Rest r;
  // An unset part keeps the identity rest pose, and update skips it.
  if (eng::GameObject* g = o.get()) {
    r.position = g->transform().localPosition;
    r.rotation = g->transform().localRotation;
    r.scale = g->transform().localScale;
  }
  return r;
}

void Animator::start() {
  bodyRest_ = restOf(body);
  armLeftRest_ = restOf(armLeft);
  armRightRest_ = restOf(armRight);
  legLeftRest_ = restOf(legLeft);
  legRightRest_ = restOf(legRight);
}

void Animator::update() {
  const float dt = playPaused(panels) ? 0.0f : eng::time().deltaTime;
  const float target = GetBool("IsRun") ? 1.0f : 0.0f;
  // At 0.12 s a frame of 0.03 s moves the weight by 0.25, so the full change takes four frames. A
  // blend time of zero or less switches at once.
  const float rate = blendSeconds > 0 ? dt / blendSeconds : 1.0f;
  run_ = run_ < target ? std::min(target, run_ + rate) : std::max(target, run_ - rate);

  // Two steps per cycle; keep the phase small so float precision lasts.
  stepPhase_ = std::fmod(stepPhase_ + dt * stepsPerSecond * 0.5f * kTwoPi, kTwoPi);
  breathPhase_ = std::fmod(breathPhase_ + dt * breathsPerSecond * kTwoPi, kTwoPi);

  // The weights run_ and 1 - run_ fade one motion out as the other fades in.
  const float swing = std::sin(stepPhase_) * run_;
  const float breath = std::sin(breathPhase_) * (1.0f - run_);

  if (eng::GameObject* b = body.get()) {
    // One bob per step: the body is highest while a leg passes under it.
    const float bob = bobHeight * std::fabs(std::cos(stepPhase_)) * run_;
    b->transform().localPosition = bodyRest_.position + glm::vec3(0, bob, 0);
    b->transform().localScale = bodyRest_.scale * glm::vec3(1.0f - 0.01f * breath, 1.0f + 0.02f * breath, 1.0f);
    b->transform().localRotation = bodyRest_.rotation * pitch(6.0f * run_);  // lean into the run
  }
  auto pose = [](const eng::Ref<eng::GameObject>& o, const Rest& rest, float degrees) {
    if (eng::GameObject* g = o.get()) g->transform().localRotation = rest.rotation * pitch(degrees);
  };
  pose(legLeft, legLeftRest_, legSwingDegrees * swing);
  pose(legRight, legRightRest_, -legSwingDegrees * swing);
  // Each arm swings against the leg on its own side, while the breathing term turns both arms the
  // same way.
  pose(armLeft, armLeftRest_, -armSwingDegrees * swing + 3.0f * breath);
  pose(armRight, armRightRest_, armSwingDegrees * swing + 3.0f * breath);
}

void Animator::refs(eng::RefVisitor& v) {
  v("body", body);
  v("armLeft", armLeft);
  v("armRight", armRight);
  v("legLeft", legLeft);
  v("legRight", legRight);
}

}  // namespace corridors
