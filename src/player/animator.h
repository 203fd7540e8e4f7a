#pragma once
// A small stand-in for an animation controller: named boolean parameters, and a walk
// cycle made in code on the character's limbs. "IsRun" swings arms and legs and bobs the
// body (about 2.5 steps a second); otherwise the figure breathes slowly.
#include <map>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "game/play_panels.h"

namespace corridors {

class Animator : public eng::ComponentT<Animator> {
 public:
  // The rig: pivots the cycle turns or moves. Any may be unset.
  eng::Ref<PlayPanels> panels;                  // the play controller's: paused, it holds still
  eng::Ref<eng::GameObject> body;               // moved up and down, breathes
  eng::Ref<eng::GameObject> armLeft, armRight;  // pivots at the shoulders
  eng::Ref<eng::GameObject> legLeft, legRight;  // pivots at the hips

  float stepsPerSecond = 2.5f;
  float legSwingDegrees = 32.0f;
  float armSwingDegrees = 40.0f;
  float bobHeight = 0.035f;
  float breathsPerSecond = 0.3f;
  float blendSeconds = 0.12f;  // run <-> idle

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  // Unknown names read false.
  bool GetBool(const std::string& name) const;

  // How far the pose is towards running, 0..1 (tests, debugging).
  float runWeight() const { return run_; }

  // Start phase: remembers the rig's rest pose.
  void start() override;
  // Every frame: advances the cycle (it holds while paused) and poses the rig.
  void update() override;
  void refs(eng::RefVisitor& v);

 private:
  struct Rest {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
  };
  static Rest restOf(const eng::Ref<eng::GameObject>& o);
  std::map<std::string, bool> bools_;
  Rest bodyRest_, armLeftRest_, armRightRest_, legLeftRest_, legRightRest_;
  float run_ = 0;
  float stepPhase_ = 0;  // radians; one full turn is two steps
  float breathPhase_ = 0;
};

}  // namespace corridors
