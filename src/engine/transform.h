#pragma once
// Position, rotation and scale relative to a parent. Every GameObject owns one.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // keepWorld: keep the world pose (true) or the local values (false).
  void setParent(Transform* parent, bool keepWorld = true);

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  // worldMatrix() for drawing one frame: looked at once per transform for each `pass` (a
  // number that changes every frame), and recomputed only when this transform's values or
  // its parent's matrix changed since. Nothing may move between the first call of a pass
  // and the last.
  const glm::mat4& worldMatrixForPass(std::uint32_t pass) const;
  glm::vec3 position() const;  // world
  glm::quat rotation() const;  // world
  void setPosition(const glm::vec3& world);
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;  // world, degrees
  void setEulerAngles(const glm::vec3& degrees);
  void setLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 forward() const;  // world +z of this transform

  bool isChildOf(const Transform* other) const;  // other is this or an ancestor

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  struct PassCache {
    glm::mat4 world{1.0f};
    std::uint32_t pass = 0;           // 0: never computed
    std::uint64_t version = 0;        // changes whenever `world` does
    std::uint64_t parentVersion = 0;  // the parent's, when `world` was computed
    const Transform* parent = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  mutable PassCache pass_;
};

// Euler angles in degrees, applied Y (yaw), then X (pitch), then Z (roll) as in common engines.
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace eng
