#pragma once
// What one frame draws, gathered by the engine and handed to the renderer backend.
#include <cstdint>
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
  std::uint32_t textureVersion = 0;  // the texture's version when gathered
};

// What the drawn resources looked like when the frame was gathered: a material, mesh or
// texture changed in place makes a frame differ from the last one though its lists match.
struct ResourceStamp {
  const void* resource = nullptr;
  glm::vec4 color{0};
  glm::vec3 emissive{0};
  const void* texture = nullptr;
  std::uint32_t version = 0, textureVersion = 0;
  bool unlit = false, transparent = false;
  int queue = 0;
  bool depthTest = true;
  float worldUvScale = 0;
  bool operator==(const ResourceStamp& o) const {
    return resource == o.resource && color == o.color && emissive == o.emissive && texture == o.texture &&
           version == o.version && textureVersion == o.textureVersion && unlit == o.unlit &&
           transparent == o.transparent && queue == o.queue && depthTest == o.depthTest &&
           worldUvScale == o.worldUvScale;
  }
};

struct RenderFrame {
  int width = 0, height = 0;
  std::vector<CameraPass> cameras;
  LightData light;
  std::vector<UiBatch> ui;
  std::vector<ResourceStamp> stamps;

  // Empties the frame but keeps the storage of its lists: a steady frame allocates nothing.
  void clear();
  CameraPass& addCamera();
  UiBatch& addUiBatch(const Texture* texture, bool sdf);

 private:
  std::vector<CameraPass> spareCameras_;
  std::vector<UiBatch> spareUi_;
};

// True when both frames would put the same picture on screen.
bool sameFrame(const RenderFrame& a, const RenderFrame& b);

}  // namespace eng
