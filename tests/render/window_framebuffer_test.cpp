// Drawing straight into the window's framebuffer gives the picture the off-screen target
// gives, and only the window's swap shows it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_frame.h"
#include "gl_window.h"

// (leak reports of Mesa and libdbus are silenced once for this binary, in gles_renderer_test)

namespace {

using namespace eng;
using render_test::GlWindow;

class WindowFramebuffer : public GlWindow {
 protected:
  void SetUp() override {
    samples = 0;
    readableFrames = false;
    GlWindow::SetUp();
  }
};

// A sky gradient, an unlit red quad in the middle and a half-transparent UI square.
struct Scene {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  std::shared_ptr<Material> material = std::make_shared<Material>();
  RenderFrame frame;
  Scene(int w, int h) {
    mesh->addQuadXZ({0, 0, 0}, {1, 1});
    material->unlit = true;
    material->color = {1, 0, 0, 1};
    frame.width = w;
    frame.height = h;
    CameraPass& pass = frame.addCamera();
    pass.view = glm::lookAt(glm::vec3(0, 5, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    pass.projection = glm::perspective(glm::radians(30.0f), static_cast<float>(w) / static_cast<float>(h), 0.1f, 20.0f);
    pass.eye = {0, 5, 0};
    pass.clearTop = {0.1f, 0.1f, 0.3f, 1};
    pass.clearBottom = {0.2f, 0.3f, 0.5f, 1};
    pass.items.push_back({mesh.get(), material.get(), glm::mat4(1)});
    UiBatch& b = frame.addUiBatch(nullptr, false);
    const glm::vec4 c(1, 1, 1, 0.5f);
    const glm::vec2 a(20, 20), z(120, 120);
    b.vertices = {{a, {0, 0}, c}, {{z.x, a.y}, {1, 0}, c}, {z, {1, 1}, c},
                  {a, {0, 0}, c}, {z, {1, 1}, c},          {{a.x, z.y}, {0, 1}, c}};
  }
};

TEST_F(WindowFramebuffer, GivesThePictureOfTheOffScreenTarget) {
  const glm::ivec2 size = platform.drawableSize();
  Scene s(size.x, size.y);
  renderer->render(s.frame);
  ASSERT_TRUE(renderer->drawsToWindow()) << "the window has no depth buffer of its own";
  Image direct = frame();
  renderer->setReadableFrames(true);
  renderer->render(s.frame);
  EXPECT_FALSE(renderer->drawsToWindow());
  Image offscreen = frame();
  ASSERT_EQ(direct.width, offscreen.width);
  ASSERT_EQ(direct.rgba.size(), offscreen.rgba.size());
  int worst = 0;
  for (std::size_t i = 0; i < direct.rgba.size(); i += 4)
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(direct.rgba[i + k] - offscreen.rgba[i + k]));
  EXPECT_LE(worst, 1);
  EXPECT_EQ(pixel(direct, size.x / 2, size.y / 2), glm::ivec4(255, 0, 0, 255));
  // Back to the window: the off-screen target is let go.
  renderer->setReadableFrames(false);
  renderer->render(s.frame);
  EXPECT_TRUE(renderer->drawsToWindow());
  EXPECT_EQ(renderer->samples(), 0);
}

}  // namespace
