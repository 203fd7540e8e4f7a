/*
 * Runs timed changes of positions, rotations, camera fields of view and plain floats. A starting
 * call takes its start value, builds a Tween and hands it to add, which retires a tween of the
 * same kind and key. update then advances the list, writes eased values to the targets, drops
 * finished or orphaned tweens, takes in those added during the pass, and runs completions last.
 * add and kill only mark tweens dead, so the list keeps its indexes while update walks it.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"

namespace eng {

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    // 2^-10 at t = 1 would leave 0.999, so the end is pinned to 1. Halfway the curve already gives
    // 1 - 2^-5 = 0.969.
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Passes 1 before settling: t = 0.5 gives 1 - 0.338 + 0.425 = 1.088, so the written value
      // overshoots its target for a while.
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
  }
  return t;
}

// Searches both lists, since a tween may be replaced before it was merged. While update runs, the
// new one goes to incoming_: growing tweens_ could move its storage under the reference update
// holds.
void TweenManager::add(Tween t) {
  auto replaces = [&](const Tween& o) { return !o.dead && o.kind == t.kind && o.key == t.key; };
  for (auto& o : tweens_)
    if (replaces(o)) o.dead = true;
  for (auto& o : incoming_)
    if (replaces(o)) o.dead = true;
  (updating_ ? incoming_ : tweens_).push_back(std::move(t));
}

TweenManager::Tween TweenManager::on(TweenKind kind, GameObject* target, float duration, TweenOptions options) {
  Tween t;
  t.kind = kind;
  t.object = target->weak_from_this();
  t.key = target;
  t.duration = duration;
  t.options = std::move(options);
  return t;
}

void TweenManager::moveTo(GameObject* target, const glm::vec3& to, float duration, TweenOptions options) {
  if (!target) return;
  Tween t = on(TweenKind::Move, target, duration, std::move(options));
  // Read from t.options, as options has been moved from. Starting at the current value lets a
  // replacement carry on from where the old tween stood.
  t.fromV = t.options.local ? target->transform().localPosition : target->transform().position();
  t.toV = to;
  add(std::move(t));
}

void TweenManager::rotateTo(GameObject* target, const glm::quat& to, float duration, TweenOptions options) {
  if (!target) return;
  Tween t = on(TweenKind::Rotate, target, duration, std::move(options));
  t.fromQ = t.options.local ? target->transform().localRotation : target->transform().rotation();
  t.toQ = to;
  // The shortest way: take the target quaternion on the same hemisphere.
  if (glm::dot(t.fromQ, t.toQ) < 0) t.toQ = -t.toQ;
  add(std::move(t));
}

void TweenManager::rotateToYaw(GameObject* target, float yaw, float duration, TweenOptions options) {
  rotateTo(target, quatFromEuler(glm::vec3(0, yaw, 0)), duration, std::move(options));
}

void TweenManager::rotateToEuler(GameObject* target, const glm::vec3& d, float duration, TweenOptions options) {
  rotateTo(target, quatFromEuler(d), duration, std::move(options));
}

void TweenManager::fovTo(Camera* camera, float fov, float duration, TweenOptions options) {
  if (!camera) return;
  // Held through the camera component itself: it may go while its object stays.
  Tween t;
  t.kind = TweenKind::Fov;
  t.camera = std::static_pointer_cast<void>(camera->shared_from_this());
  t.key = camera;
  t.fromF = camera->fieldOfView;
  t.toF = fov;
  t.duration = duration;
  t.options = std::move(options);
  add(std::move(t));
}

void TweenManager::value(GameObject* owner, float from, float to, float duration, std::function<void(float)> apply,
                         TweenOptions options) {
  if (!owner) return;
  Tween t = on(TweenKind::Value, owner, duration, std::move(options));
  t.fromF = from;
  t.toF = to;
  t.apply = std::move(apply);
  add(std::move(t));
}

void TweenManager::kill(GameObject* target) {
  // Fov tweens are keyed by their camera, so passing the object that carries it leaves them
  // running.
  for (auto* list : {&tweens_, &incoming_})
    for (auto& t : *list)
      if (t.key == target) t.dead = true;
}

void TweenManager::killAll() {
  tweens_.clear();
  incoming_.clear();
}

void TweenManager::update(float dt) {
  updating_ = true;
  std::vector<Callback>& completions = completions_;
  completions.clear();
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    std::shared_ptr<GameObject> obj = t.object.lock();
    std::shared_ptr<void> cam = t.camera.lock();
    // A Fov tween has no object and the other kinds have no camera, so only the matching lock
    // counts. Both locks last to the end of the step, keeping the target alive through the write
    // below.
    if (t.kind == TweenKind::Fov ? !cam : (!obj || obj->isDestroyed())) {
      t.dead = true;
      continue;
    }
    t.elapsed += dt;
    // Frame times summed in float fall a hair short of the duration; do not lose a frame to that.
    float raw = t.duration <= 0 || t.elapsed + 1e-5f >= t.duration ? 1.0f : t.elapsed / t.duration;
    // The last step uses exactly 1, so the curve's rounding cannot leave the target short of its
    // end value.
    float k = raw >= 1.0f ? 1.0f : applyEase(t.options.ease, raw);
    switch (t.kind) {
      case TweenKind::Move: {
        glm::vec3 p = glm::mix(t.fromV, t.toV, k);
        if (t.options.local)
          obj->transform().localPosition = p;
        else
          obj->transform().setPosition(p);
        break;
      }
      case TweenKind::Rotate: {
        glm::quat q = glm::normalize(glm::slerp(t.fromQ, t.toQ, k));
        if (t.options.local)
          obj->transform().localRotation = q;
        else
          obj->transform().setRotation(q);
        break;
      }
      case TweenKind::Fov:
        // key was set from a Camera* in fovTo, so casting back is valid; the lock in cam shows the
        // component still exists.
        static_cast<Camera*>(const_cast<void*>(t.key))->fieldOfView = t.fromF + (t.toF - t.fromF) * k;
        break;
      case TweenKind::Value:
        if (t.apply) t.apply(t.fromF + (t.toF - t.fromF) * k);
        break;
    }
    if (raw >= 1.0f) {
      t.dead = true;
      if (t.options.onComplete) completions.push_back(std::move(t.options.onComplete));
    }
  }
  updating_ = false;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
  // Merged after the sweep, so these tweens take their first step in the next update. One already
  // marked dead is skipped and swept there.
  for (auto& t : incoming_) tweens_.push_back(std::move(t));
  incoming_.clear();
  // Completions run after the pass, so a completion may start tweens of its own (or, from
  // a nested update, fill this list anew: run our own share from a moved copy then).
  if (completions.empty()) return;
  std::vector<Callback> run;
  run.swap(completions);
  for (auto& c : run) c();
  // Hands the buffer back so later passes reuse its capacity, then drops the callbacks that have
  // run.
  if (completions_.empty()) completions_.swap(run);
  completions_.clear();
}

}  // namespace eng
