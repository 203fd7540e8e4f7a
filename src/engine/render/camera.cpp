#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"

namespace eng {

// Cameras look along their local +z; world +z is North, so a camera with no rotation looks north.
glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  glm::vec3 eye = t.position();
  glm::quat r = t.rotation();
  glm::vec3 fwd = r * glm::vec3(0, 0, 1);
  glm::vec3 up = r * glm::vec3(0, 1, 0);
  return glm::lookAt(eye, eye + fwd, up);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  if (orthographic)
    return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                      nearClip, farClip);
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

}  // namespace eng
