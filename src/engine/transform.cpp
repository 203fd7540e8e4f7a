/*
 * Keeps a tree of poses: local values are stored, and world values are worked out from them by
 * walking up the parents. The world setters go the other way and convert into the parent's space,
 * so their result depends on the parent link at that moment. Drawing uses worldMatrixForPass,
 * which caches a matrix in each transform and tells children about changes through version
 * numbers. The local fields are public and written directly, so that cache compares values to find
 * out what moved.
 */
#include "engine/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/game_object.h"

namespace eng {

glm::quat quatFromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  // yaw about Y, then pitch about X, then roll about Z (Y * X * Z)
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Pitch comes out between -90 and 90 before the wrap, so the angles may differ from those put in:
// pitch 100 alone returns as (80, 180, 180), the same rotation.
glm::vec3 eulerFromQuat(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (d[i] < 0) d[i] += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to 360 in float; this brings it back to 0.
    if (d[i] >= 360.0f) d[i] -= 360.0f;
  }
  return d;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(this)) return;  // would make a cycle
  // The world pose must be read before the relink, since position() and rotation() go through
  // parent_.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = localScale;
  if (keepWorld) {
    for (Transform* p = parent_; p; p = p->parent_) ws *= p->localScale;
  }
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  GameObject::hierarchyChanged();
  if (keepWorld) {
    glm::vec3 ps(1.0f);
    for (Transform* p = parent_; p; p = p->parent_) ps *= p->localScale;
    // Scales multiply per axis along the chain: local 2 under a parent of 3 is 6, and under a new
    // parent of 2 it becomes 3. The two setters then convert through the new parent.
    localScale = ws / ps;
    setPosition(wp);
    setRotation(wr);
  }
}

// translate * rotate * scale, written out: the same values without a full matrix product.
glm::mat4 Transform::localMatrix() const {
  const glm::mat3 r = glm::mat3_cast(localRotation);
  glm::mat4 m(1.0f);
  for (int c = 0; c < 3; ++c) m[c] = glm::vec4(r[c] * localScale[c], 0.0f);
  m[3] = glm::vec4(localPosition, 1.0f);
  return m;
}

const glm::mat4& Transform::worldMatrixForPass(std::uint32_t pass) const {
  PassCache& c = pass_;
  // `pass` must not be 0, the mark of an empty cache: a new transform would return the identity
  // uncomputed.
  if (c.pass == pass) return c.world;
  const bool fresh = c.pass == 0;
  c.pass = pass;
  std::uint64_t parentVersion = 0;
  if (parent_) {
    // Brings the parent's cache up to date first, so that its version shows whether its matrix
    // changed and a moved root reaches its descendants.
    parent_->worldMatrixForPass(pass);
    parentVersion = parent_->pass_.version;
  }
  if (fresh || parent_ != c.parent || parentVersion != c.parentVersion || localPosition != c.position ||
      localRotation != c.rotation || localScale != c.scale) {
    c.world = parent_ ? parent_->pass_.world * localMatrix() : localMatrix();
    static std::uint64_t versions = 0;  // one counter for all, so a new parent never matches an old one
    c.version = ++versions;
    c.parent = parent_;
    c.parentVersion = parentVersion;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
  }
  return c.world;
}

glm::mat4 Transform::worldMatrix() const { return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix(); }

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::setPosition(const glm::vec3& world) {
  // Needs a parent matrix that has an inverse, so no zero scale further up the chain.
  localPosition = parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

void Transform::setRotation(const glm::quat& world) {
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { localRotation = quatFromEuler(degrees); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace eng
