#include "platform/gles/draw_passes.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/texture.h"
#include "platform/gles/ui_sampling.h"

namespace eng::gles {

void DrawPasses::background(const CameraPass& pass) {
  gl.DepthMask(GL_TRUE);  // clears obey the mask
  gradientDue = false;
  if (!pass.clear) {
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  if (pass.clearTop == pass.clearBottom) {
    gl.ClearColor(pass.clearTop.r, pass.clearTop.g, pass.clearTop.b, pass.clearTop.a);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // The gradient waits for the opaque meshes (scene): pixels they cover are never shaded.
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gradientDue = true;
}

void DrawPasses::drawGradient(const CameraPass& pass, bool behindMeshes) {
  gradientDue = false;
  // Behind meshes: on the far plane, where the depth buffer still holds the clear.
  if (behindMeshes) {
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
  } else {
    gl.Disable(GL_DEPTH_TEST);
  }
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);  // its winding need not match the front face meshes left set
  gl.DepthMask(GL_FALSE);
  gl.UseProgram(p.gradient.id);
  gl.Uniform4fv(p.uTop, 1, glm::value_ptr(pass.clearTop));
  gl.Uniform4fv(p.uBottom, 1, glm::value_ptr(pass.clearBottom));
  gl.BindVertexArray(p.emptyVao);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DepthMask(GL_TRUE);
  gl.Enable(GL_DEPTH_TEST);
  ++stats.drawCalls;
}

void DrawPasses::setMaterial(const Material* m) {
  gl.Uniform4fv(p.uColor, 1, glm::value_ptr(m->color));
  gl.Uniform3fv(p.uEmissive, 1, glm::value_ptr(m->emissive));
  gl.Uniform1f(p.uUnlit, m->unlit ? 1.0f : 0.0f);
  gl.Uniform1f(p.uWorldUv, m->worldUvScale);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, cache.texture(m->texture.get(), m->texture ? &m->texture : nullptr));
}

void DrawPasses::drawGroup(const Group& g, const std::vector<glm::mat4>& models) {
  GpuCache::MeshEntry* e = cache.meshEntry(g.mesh);
  if (!e) return;
  setMaterial(g.material);
  // Meshes wind counter-clockwise seen from outside; a mirror (in the view, as with a
  // left-handed world, or in the model) shows those faces clockwise.
  gl.FrontFace(viewMirrored != g.mirrored ? GL_CW : GL_CCW);
  gl.BindVertexArray(e->vao);
  if (batching) {
    gl.BindBuffer(GL_ARRAY_BUFFER, p.instanceVbo);
    for (GLuint i = 0; i < 4; ++i) {
      gl.EnableVertexAttribArray(kModelLocation + i);
      gl.VertexAttribPointer(kModelLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                             reinterpret_cast<void*>(g.first * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
    }
    gl.DrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.count));
    ++stats.drawCalls;
  } else {
    // One call per object, the model matrix as a constant attribute (benchmark baseline).
    for (GLuint i = 0; i < 4; ++i) gl.DisableVertexAttribArray(kModelLocation + i);
    for (std::size_t k = 0; k < g.count; ++k) {
      const glm::mat4& m = models[g.first + k];
      for (GLuint i = 0; i < 4; ++i) gl.VertexAttrib4fv(kModelLocation + i, glm::value_ptr(m[static_cast<int>(i)]));
      gl.DrawElements(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
    }
  }
  stats.instances += static_cast<int>(g.count);
}

void DrawPasses::scene(const CameraPass& pass, const LightData& light) {
  // Queue by queue (lowest first): opaque items grouped by mesh and material, groups in
  // order of first appearance so the picture does not depend on pointer values; then
  // the queue's transparent ones back to front, merging neighbours that share mesh and
  // material.
  groups.clear();
  models.clear();
  queues.clear();
  for (const DrawItem& it : pass.items)
    if (it.mesh && it.material && std::find(queues.begin(), queues.end(), it.material->queue) == queues.end())
      queues.push_back(it.material->queue);
  std::sort(queues.begin(), queues.end());
  for (int q : queues) addQueue(pass, q);
  if (groups.empty()) {
    if (gradientDue) drawGradient(pass, false);
    return;
  }

  if (batching) {
    // Fresh storage each frame, so the driver need not wait for last frame's draws.
    gl.BindBuffer(GL_ARRAY_BUFFER, p.instanceVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(glm::mat4)), models.data(),
                  GL_STREAM_DRAW);
  }

  gl.UseProgram(p.mesh.id);
  viewMirrored = mirrors(pass.view);
  glm::mat4 vp = pass.projection * pass.view;
  gl.UniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  glm::vec3 toLight = -light.direction;
  float len = glm::length(toLight);
  toLight = len > 0 ? toLight / len : glm::vec3(0, 1, 0);
  gl.Uniform3fv(p.uToLight, 1, glm::value_ptr(toLight));
  gl.Uniform3fv(p.uLightColor, 1, glm::value_ptr(light.color));
  gl.Uniform3fv(p.uAmbient, 1, glm::value_ptr(light.ambient));
  gl.Uniform1i(p.uMeshTexture, 0);

  gl.DepthFunc(GL_LEQUAL);
  gl.CullFace(GL_BACK);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int depthOn = -1, blendOn = -1, maskOn = -1, cullOn = -1;
  auto set = [&](int& current, bool on, GLenum cap) {
    if (current == static_cast<int>(on)) return;
    current = on;
    if (on)
      gl.Enable(cap);
    else
      gl.Disable(cap);
  };
  for (const Group& g : groups) {
    // The gradient goes in before the first draw that does not hide what lies behind it.
    if (gradientDue && (g.transparent || !g.material->depthTest)) {
      drawGradient(pass, true);
      gl.UseProgram(p.mesh.id);
      depthOn = blendOn = maskOn = cullOn = -1;
    }
    set(cullOn, true, GL_CULL_FACE);
    set(depthOn, g.material->depthTest, GL_DEPTH_TEST);
    set(blendOn, g.transparent, GL_BLEND);
    const bool mask = !g.transparent && g.material->depthTest;
    if (maskOn != static_cast<int>(mask)) {
      maskOn = mask;
      gl.DepthMask(mask ? GL_TRUE : GL_FALSE);
    }
    drawGroup(g, models);
  }
  if (gradientDue) drawGradient(pass, true);
  gl.DepthMask(GL_TRUE);
  gl.Enable(GL_DEPTH_TEST);
  gl.BindVertexArray(0);
}

void DrawPasses::addQueue(const CameraPass& pass, int queue) {
  transparent.clear();
  const std::size_t firstGroup = groups.size();
  order.assign(pass.items.size(), 0);
  auto inQueue = [&](const DrawItem& it) { return it.mesh && it.material && it.material->queue == queue; };
  // A frame has a handful of groups and long runs of items in the same one: the last
  // group found is tried first, then the queue's few others in turn.
  std::size_t last = firstGroup;
  auto same = [](const Group& g, const DrawItem& it, bool mirrored) {
    return g.mesh == it.mesh && g.material == it.material && g.mirrored == mirrored;
  };
  for (std::size_t i = 0; i < pass.items.size(); ++i) {
    const DrawItem& it = pass.items[i];
    if (!inQueue(it)) continue;
    if (it.material->transparent) {
      transparent.push_back(i);
      continue;
    }
    const bool mirrored = mirrors(it.model);
    if (last >= groups.size() || !same(groups[last], it, mirrored)) {
      last = groups.size();
      for (std::size_t g = firstGroup; g < groups.size(); ++g)
        if (same(groups[g], it, mirrored)) {
          last = g;
          break;
        }
      if (last == groups.size()) groups.push_back(Group{it.mesh, it.material, mirrored, 0, 0});
    }
    order[i] = last;
    ++groups[last].count;
  }
  std::size_t next = models.size();
  for (std::size_t k = firstGroup; k < groups.size(); ++k) {
    groups[k].first = next;
    next += groups[k].count;
    groups[k].count = 0;
  }
  models.resize(next);
  for (std::size_t i = 0; i < pass.items.size(); ++i) {
    const DrawItem& it = pass.items[i];
    if (!inQueue(it) || it.material->transparent) continue;
    Group& g = groups[order[i]];
    models[g.first + g.count++] = it.model;
  }
  if (transparent.empty()) return;
  const std::size_t opaqueEnd = groups.size();
  auto dist = [&](std::size_t i) {
    glm::vec3 d = glm::vec3(pass.items[i].model[3]) - pass.eye;
    return glm::dot(d, d);
  };
  std::stable_sort(transparent.begin(), transparent.end(),
                   [&](std::size_t a, std::size_t b) { return dist(a) > dist(b); });
  for (std::size_t i : transparent) {
    const DrawItem& it = pass.items[i];
    const bool mirrored = mirrors(it.model);
    const bool extend = groups.size() > opaqueEnd && groups.back().mesh == it.mesh &&
                        groups.back().material == it.material && groups.back().mirrored == mirrored;
    if (extend) {
      ++groups.back().count;
    } else {
      groups.push_back(Group{it.mesh, it.material, mirrored, models.size(), 1, true});
    }
    models.push_back(it.model);
  }
}

void DrawPasses::drawUi(const RenderFrame& frame) {
  std::size_t total = 0;
  for (const UiBatch& b : frame.ui) total += b.vertices.size();
  if (total == 0) return;
  std::vector<UiVertex>& all = uiVertices;
  all.clear();
  for (const UiBatch& b : frame.ui) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
  gl.BindBuffer(GL_ARRAY_BUFFER, p.uiVbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(UiVertex)), all.data(), GL_STREAM_DRAW);

  gl.Disable(GL_DEPTH_TEST);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const auto w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
  gl.UseProgram(p.uiSdf.id);
  gl.Uniform2f(p.uSdfScreen, w, h);
  gl.Uniform1i(p.uSdfTexture, 0);
  gl.UseProgram(p.ui.id);
  gl.Uniform2f(p.uScreen, w, h);
  gl.Uniform1i(p.uUiTexture, 0);
  bool sdf = false;
  GLuint bound = 0;
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(p.uiVao);
  GLint first = 0;
  for (const UiBatch& b : frame.ui) {
    auto n = static_cast<GLsizei>(b.vertices.size() - b.vertices.size() % 3);
    if (n > 0) {
      const GLuint tex = cache.texture(b.texture, nullptr);
      if (tex != bound) {
        gl.BindTexture(GL_TEXTURE_2D, tex);
        bound = tex;
      }
      if (b.sdf != sdf) {
        gl.UseProgram(b.sdf ? p.uiSdf.id : p.ui.id);
        sdf = b.sdf;
      }
      // Shown at its size or larger, a mipmapped sprite draws the same without its levels.
      const bool baseOnly = b.texture && b.texture->mipmaps && b.texture->linear && tex != cache.whiteTexture() &&
                            uiTrianglesMagnify(b.vertices, b.texture->width, b.texture->height);
      if (baseOnly) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      gl.DrawArrays(GL_TRIANGLES, first, n);
      if (baseOnly) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      ++stats.drawCalls;
    }
    first += static_cast<GLint>(b.vertices.size());
  }
  stats.uiVertices = static_cast<int>(total);
  gl.BindVertexArray(0);
  gl.DepthMask(GL_TRUE);
}

}  // namespace eng::gles
