#pragma once
// A software rasteriser builds a shader once per combination of state it meets (blending,
// depth, how its texture samples) at the first draw with it, ten milliseconds and more on
// a scene's first frame. Still frames draw one combination each, a pixel in a corner of
// the window's back buffer (the next frame drawn covers it), so no shown frame pays.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "platform/gles/gl_api.h"
#include "platform/gles/gpu_cache.h"
#include "platform/gles/render_target.h"
#include "platform/gles/shader_programs.h"

namespace eng::gles {

class WarmUp {
 public:
  WarmUp(GlApi& api, ShaderPrograms& programs, GpuCache& gpuCache, RenderTarget& renderTarget)
      : gl(api), p(programs), cache(gpuCache), target(renderTarget) {}

  // Draws the next combination; true while some are left.
  bool step(bool ready);

 private:
  struct WarmTexture {
    bool mipmaps, repeat;
  };
  static constexpr WarmTexture kWarmTextures[] = {{true, true}, {true, false}, {false, false}, {false, true}};
  static constexpr int kWarmTextureKinds = 5;  // the above, and none (white)
  static constexpr int kWarmMeshStates = 3;    // opaque; blended over depth; blended, no depth

  GlApi& gl;
  ShaderPrograms& p;
  GpuCache& cache;
  RenderTarget& target;
  int warmStep = 0;
  Mesh warmMesh;
  std::vector<std::shared_ptr<Texture>> warmTextures;
};

}  // namespace eng::gles
