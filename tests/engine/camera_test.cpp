#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace {

glm::vec3 ndc(const eng::Camera& cam, glm::vec3 world) {
  glm::vec4 c = cam.projectionMatrix(9.0f / 16.0f) * cam.viewMatrix() * glm::vec4(world, 1);
  return glm::vec3(c) / c.w;
}

// +x is East and +z North: a camera looking north sees East on the right; one looking
// straight down with North up sees East on the right and North at the top.
TEST(Camera, EastShowsOnTheRight) {
  eng::Engine::reset();
  eng::GameObject* o = eng::GameObject::create("cam");
  auto* cam = o->addComponent<eng::Camera>();
  glm::vec3 east = ndc(*cam, {2, 0, 10});
  EXPECT_GT(east.x, 0);
  EXPECT_GT(east.z, -1);
  EXPECT_LT(east.z, 1);
  o->transform().localPosition = {0, 20, 0};
  o->transform().setEulerAngles({90, 0, 0});  // pitch down
  glm::vec3 ne = ndc(*cam, {3, 0, 3});
  EXPECT_GT(ne.x, 0);
  EXPECT_GT(ne.y, 0);
}

}  // namespace
