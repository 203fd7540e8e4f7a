#pragma once
#include <glm/glm.hpp>

#include "engine/component.h"

namespace eng {

// Every active, enabled camera renders, lowest depth first.
class Camera : public ComponentT<Camera> {
 public:
  Camera() { role_ = ComponentRole::Camera; }
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height
  float nearClip = 0.1f, farClip = 200.0f;
  int depth = 0;
  bool clearColor = true;
  glm::vec4 backgroundTop{0.118f, 0.129f, 0.251f, 1.0f};     // #1E2140
  glm::vec4 backgroundBottom{0.227f, 0.247f, 0.478f, 1.0f};  // #3A3F7A

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
};

}  // namespace eng
