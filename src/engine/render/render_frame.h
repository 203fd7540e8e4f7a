#pragma once
// What one frame draws, gathered by the engine and handed to the renderer backend.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1};
};

struct CameraPass {
  glm::mat4 view{1}, projection{1};
  glm::vec3 eye{0};
  bool clear = true;
  glm::vec4 clearTop{0, 0, 0, 1}, clearBottom{0, 0, 0, 1};  // vertical gradient
  std::vector<DrawItem> items;
};

struct LightData {
  glm::vec3 direction{0.5f, -0.8f, 0.4f};  // the way the light travels (world)
  glm::vec3 color{1};
  glm::vec3 ambient{0.3f};
};

// UI: screen pixels, origin bottom-left; drawn in order, alpha-blended, after the 3D passes.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};
struct UiBatch {
  const Texture* texture = nullptr;  // none: white
  bool sdf = false;                  // glyphs from a signed-distance atlas
  std::vector<UiVertex> vertices;    // triangles
};

struct RenderFrame {
  int width = 0, height = 0;
  std::vector<CameraPass> cameras;
  LightData light;
  std::vector<UiBatch> ui;
};

}  // namespace eng
