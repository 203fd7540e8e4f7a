#pragma once
// The draws of a frame: each camera's background (a clear, or a gradient drawn after the
// opaque items it lies behind), its items queue by queue (opaque ones grouped by mesh and
// material, instanced; transparent ones back to front), then the UI on top.
#include <cstddef>
#include <vector>

#include "engine/render/renderer.h"
#include "platform/gles/gl_api.h"
#include "platform/gles/gpu_cache.h"
#include "platform/gles/shader_programs.h"

namespace eng::gles {

class DrawPasses {
 public:
  DrawPasses(GlApi& api, ShaderPrograms& programs, GpuCache& gpuCache) : gl(api), p(programs), cache(gpuCache) {}

  void background(const CameraPass& pass);
  void scene(const CameraPass& pass, const LightData& light);
  void drawUi(const RenderFrame& frame);

  RenderStats stats;
  bool batching = true;

 private:
  struct Group {
    const Mesh* mesh;
    const Material* material;
    bool mirrored;             // a model matrix that turns its mesh inside out
    std::size_t first, count;  // into the instance array
    bool transparent = false;
  };

  static bool mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }
  void setMaterial(const Material* m);
  // The background gradient; behind meshes: only where none was drawn yet.
  void drawGradient(const CameraPass& pass, bool behindMeshes);
  void drawGroup(const Group& g, const std::vector<glm::mat4>& models);
  // Appends the groups of one queue to `groups` and their model matrices to `models`.
  void addQueue(const CameraPass& pass, int queue);

  GlApi& gl;
  ShaderPrograms& p;
  GpuCache& cache;
  bool viewMirrored = false;
  bool gradientDue = false;  // this camera's gradient is still to be drawn
  std::vector<Group> groups;
  std::vector<glm::mat4> models;
  std::vector<std::size_t> order, transparent;
  std::vector<int> queues;
  std::vector<UiVertex> uiVertices;
};

}  // namespace eng::gles
