/*
 * Draws one combination of render state per call into a single corner pixel, so the driver meets
 * it before a real frame does. A counter walks 36 steps: nine texture kinds within each of four
 * states, three for meshes and one for UI. The tiny mesh and textures are made on the first step
 * that draws and then reused. Each drawn step ends by putting back the scissor, depth mask and
 * depth test.
 */
#include "platform/gles/warm_up.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/render_frame.h"

namespace eng::gles {

bool WarmUp::step(bool ready) {
#ifdef __EMSCRIPTEN__
  // A page shows whatever a frame drew into its canvas, one pixel on a cleared buffer too.
  return false;
#endif
  const int steps = kWarmTextureKinds * (kWarmMeshStates + 1);
  // Only straight into the window: an off-screen target keeps the shown frame.
  if (!ready || !target.hasFrame || !target.direct) return warmStep < steps && ready;
  if (warmStep >= steps) return false;
  if (warmTextures.empty()) {
    warmMesh.vertices.resize(3);
    warmMesh.vertices[1].position = glm::vec3(1, 0, 0);
    warmMesh.vertices[2].position = glm::vec3(0, 1, 0);
    warmMesh.indices = {0, 1, 2};
    for (const WarmTexture& k : kWarmTextures) {
      auto t = Texture::make(k.size, k.size);
      t->mipmaps = k.mipmaps;
      t->repeat = k.repeat;
      warmTextures.push_back(std::move(t));
    }
  }
  // The kind turns fastest: step 20 gives kind 2 and state 2, the 4-pixel texture without mipmaps
  // or repeat, blended with no depth test.
  const int kind = warmStep % kWarmTextureKinds, state = warmStep / kWarmTextureKinds;
  // Counted before drawing, so a null mesh entry below uses up its step instead of being retried.
  ++warmStep;
  // Kind 8 lies past the eight textures and leaves the pointer null: the untextured case.
  const Texture* tex =
      kind < static_cast<int>(warmTextures.size()) ? warmTextures[static_cast<std::size_t>(kind)].get() : nullptr;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.Viewport(0, 0, target.directSize.x, target.directSize.y);
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(0, 0, 1, 1);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, cache.texture(tex, nullptr));
  if (state < kWarmMeshStates) {
    GpuCache::MeshEntry* e = cache.meshEntry(&warmMesh);
    if (e) {
      const glm::mat4 model(1.0f);
      gl.UseProgram(p.mesh.id);
      gl.Uniform1i(p.uMeshTexture, 0);
      // The depth test as the scene pass sets it: the driver builds a shader per test.
      gl.DepthFunc(GL_LEQUAL);
      gl.Enable(GL_CULL_FACE);
      if (state == 2)
        gl.Disable(GL_DEPTH_TEST);
      else
        gl.Enable(GL_DEPTH_TEST);
      if (state == 0)
        gl.Disable(GL_BLEND);
      else
        gl.Enable(GL_BLEND);
      gl.DepthMask(state == 0 ? GL_TRUE : GL_FALSE);
      gl.BindVertexArray(e->vao);
      // VertexAttribPointer records the buffer bound at that moment, so this bind must precede the
      // loop, which feeds the matrix as four columns at byte offsets 0, 16, 32 and 48.
      gl.BindBuffer(GL_ARRAY_BUFFER, p.instanceVbo);
      gl.BufferData(GL_ARRAY_BUFFER, sizeof(glm::mat4), glm::value_ptr(model), GL_STREAM_DRAW);
      for (GLuint i = 0; i < 4; ++i) {
        gl.EnableVertexAttribArray(kModelLocation + i);
        gl.VertexAttribPointer(kModelLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                               reinterpret_cast<void*>(i * sizeof(glm::vec4)));
      }
      gl.DrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    }
  } else {
    const UiVertex v[3] = {};
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.DepthMask(GL_FALSE);
    gl.BindVertexArray(p.uiVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, p.uiVbo);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
    // Sprites and glyphs: a program each.
    gl.UseProgram(p.ui.id);
    gl.Uniform1i(p.uUiTexture, 0);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.UseProgram(p.uiSdf.id);
    gl.Uniform1i(p.uSdfTexture, 0);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
  }
  gl.BindVertexArray(0);
  // Left on, the scissor would cut the next frame's clear and draws to one pixel; a depth mask
  // left off would block its depth clear.
  gl.Disable(GL_SCISSOR_TEST);
  gl.DepthMask(GL_TRUE);
  gl.Enable(GL_DEPTH_TEST);
  return warmStep < steps;
}

}  // namespace eng::gles
