#pragma once
// A software rasteriser builds a shader once per combination of state it meets (blending,
// depth, how its texture samples) at the first draw with it, ten milliseconds and more on
// a scene's first frame. Still frames draw one combination each, a pixel in a corner of
// the window's back buffer (the next frame drawn covers it), so no shown frame pays.
#include <iterator>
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
  // The driver's shader also depends on whether a texture's sides are powers of two:
  // the level textures are, most sprites (96, 40, 24 pixels ...) are not.
  struct WarmTexture {
    bool mipmaps, repeat;
    int size;
  };
  static constexpr WarmTexture kWarmTextures[] = {{true, true, 4},   {true, false, 4}, {false, false, 4},
                                                  {false, true, 4},  {true, false, 6}, {true, true, 6},
                                                  {false, false, 6}, {false, true, 6}};
  static constexpr int kWarmTextureKinds = static_cast<int>(std::size(kWarmTextures)) + 1;  // and none (white)
  static constexpr int kWarmMeshStates = 3;  // opaque; blended over depth; blended, no depth

  GlApi& gl;
  ShaderPrograms& p;
  GpuCache& cache;
  RenderTarget& target;
  int warmStep = 0;
  Mesh warmMesh;
  std::vector<std::shared_ptr<Texture>> warmTextures;
};

}  // namespace eng::gles
