#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"

namespace eng {

// Cameras look along their local +z; world +z is North, so a camera with no rotation looks north.
// The world is left-handed (+x East, +y up, +z North) while GL's view space is right-handed:
// mirror z on the way in, so East shows on the right. The mirror turns front faces clockwise
// on screen, which the renderer accounts for.
glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::vec3 flip(1, 1, -1);
  glm::vec3 eye = t.position() * flip;
  glm::quat r = t.rotation();
  glm::vec3 fwd = (r * glm::vec3(0, 0, 1)) * flip;
  glm::vec3 up = (r * glm::vec3(0, 1, 0)) * flip;
  return glm::lookAt(eye, eye + fwd, up) * glm::scale(glm::mat4(1.0f), flip);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  if (orthographic)
    return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                      nearClip, farClip);
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

}  // namespace eng
