#pragma once
// Tweens: move, rotate (to a yaw or to Euler angles, the shortest way) and a camera's
// field of view, over a duration with an easing. A new tween of the same kind on the
// same target replaces the running one, whose completion never runs. Tweens end
// with their target.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/callback.h"

namespace eng {

class GameObject;
class Camera;

enum class Ease { Linear, OutExpo, InOutQuad, OutQuad, OutBack };
float applyEase(Ease ease, float t);

enum class TweenKind { Move, Rotate, Fov, Value };

struct TweenOptions {
  Ease ease = Ease::OutExpo;
  bool local = false;  // Move/Rotate in local space instead of world space
  Callback onComplete;
};

class TweenManager {
 public:
  void moveTo(GameObject* target, const glm::vec3& to, float duration, TweenOptions options = {});
  void rotateToYaw(GameObject* target, float yawDegrees, float duration, TweenOptions options = {});
  void rotateToEuler(GameObject* target, const glm::vec3& degrees, float duration, TweenOptions options = {});
  void rotateTo(GameObject* target, const glm::quat& to, float duration, TweenOptions options = {});
  void fovTo(Camera* camera, float fov, float duration, TweenOptions options = {});
  // A float from `from` to `to`, applied through `apply`; replaced per (owner, kind Value).
  void value(GameObject* owner, float from, float to, float duration, std::function<void(float)> apply,
             TweenOptions options = {});

  void kill(GameObject* target);  // without completions
  void killAll();
  std::size_t count() const { return tweens_.size(); }

  void update(float dt);

 private:
  struct Tween {
    TweenKind kind;
    std::weak_ptr<GameObject> object;
    std::weak_ptr<void> camera;  // Fov target (held as the component's control block)
    const void* key = nullptr;   // the target's identity for replacement
    glm::vec3 fromV{0}, toV{0};
    glm::quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
    float fromF = 0, toF = 0;
    std::function<void(float)> apply;
    float duration = 0, elapsed = 0;
    TweenOptions options;
    bool dead = false;
  };
  // A tween of `kind` on an object: target, key and timing set; the caller fills in the
  // values and hands it to add.
  static Tween on(TweenKind kind, GameObject* target, float duration, TweenOptions options);
  void add(Tween t);
  std::vector<Tween> tweens_;
  std::vector<Tween> incoming_;
  std::vector<Callback> completions_;
  bool updating_ = false;
};

}  // namespace eng
