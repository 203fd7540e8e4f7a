// The GL ES 3 renderer.
//   1. Shaders (GLSL ES 3.00, the same text runs on WebGL 2)
//   2. GPU caches: textures and meshes, and how stale entries are found
//   3. Render target: the window's framebuffer, or the off-screen one, resolve and copy
//   4. Frame: background, per queue opaque groups (instanced) and transparent items, UI
//   5. Read-back and stats
#include "platform/gles/gles_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/render/mip_chain.h"
#include "platform/gles/gl_api.h"

namespace eng::gles {

namespace {

// ---------------------------------------------------------------- 1. Shaders

const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uWorldUv;
out highp vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
  mat3 m = mat3(aModel);
  // Rotation times scale: dividing by the squared axis scales gives the inverse transpose.
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
  // Wrapped (half-Lambert): faces turned from the light keep their shape instead of going
  // black, a soft, toy-like look with one light and no shadows.
  float diffuse = dot(n, uToLight) * 0.5 + 0.5;
  // Faces turned up catch a little more sky than those turned down.
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  vLight = mix(ambient + uLightColor * diffuse, vec3(1.0), uUnlit);
  vec4 world = aModel * vec4(aPosition, 1.0);
  vUv = uWorldUv > 0.0 ? world.xz * uWorldUv : aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* kMeshFs = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
in vec3 vLight;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * vColor * uColor;
  fragColor = vec4(base.rgb * vLight + uEmissive, base.a);
}
)";

const char* kGradientVs = R"(#version 300 es
out float vT;
void main() {
  // One triangle covering the screen; vT runs 0 at the bottom edge to 1 at the top.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vT = p.y;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kGradientFs = R"(#version 300 es
precision highp float;
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  // Half a step of noise hides the banding of a long, shallow gradient.
  float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
  fragColor = mix(uBottom, uTop, vT) + vec4(vec3(n / 255.0), 0.0);
}
)";

const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out highp vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Straight (not premultiplied) alpha throughout, like the textures and colours we get.
const char* kUiFs = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uSdf;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uSdf == 0) {
    fragColor = t * vColor;
    return;
  }
  float d = t.a;
  float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  // A faint darker rim just outside the outline keeps glyphs crisp on busy ground.
  float rim = smoothstep(0.42 - w, 0.42 + w, d) * 0.25;
  float a = max(fill, rim);
  vec3 rgb = mix(vColor.rgb * 0.35, vColor.rgb, fill / max(a, 1e-4));
  fragColor = vec4(rgb, a * vColor.a);
}
)";

constexpr GLuint kModelLocation = 4;  // a mat4: locations 4..7

std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
constexpr std::uint64_t kFnvStart = 14695981039346656037ull;

// Objects freed and made again at the same address look the same by pointer and version;
// a few sampled values tell them apart without hashing everything each frame.
std::uint64_t fingerprint(const Texture& t) {
  std::uint64_t h = kFnvStart;
  int head[5] = {t.width, t.height, t.mipmaps, t.linear, t.repeat};
  h = fnv(h, head, sizeof head);
  std::size_t n = t.rgba.size();
  h = fnv(h, &n, sizeof n);
  if (n >= 4) {
    for (std::size_t k = 0; k < 32; ++k) {
      std::size_t i = (n / 4 - 1) * k / 31 * 4;
      h = fnv(h, &t.rgba[i], 4);
    }
  }
  return h;
}

std::uint64_t fingerprint(const Mesh& m) {
  std::uint64_t h = kFnvStart;
  std::size_t sizes[2] = {m.vertices.size(), m.indices.size()};
  h = fnv(h, sizes, sizeof sizes);
  for (std::size_t k = 0; k < 16 && !m.vertices.empty(); ++k) {
    const Vertex& v = m.vertices[(m.vertices.size() - 1) * k / 15];
    h = fnv(h, &v.position, sizeof v.position);
    h = fnv(h, &v.color, sizeof v.color);
    h = fnv(h, &v.uv, sizeof v.uv);
  }
  for (std::size_t k = 0; k < 16 && !m.indices.empty(); ++k) h = fnv(h, &m.indices[(m.indices.size() - 1) * k / 15], 4);
  return h;
}

}  // namespace

struct GlesRenderer::Impl {
  GlApi gl;
  bool ready = false;
  bool batching = true;
  RenderStats stats;
  long long frameNo = 0;
  bool loggedGlError = false, loggedBadMesh = false, loggedBadTexture = false;

  struct Program {
    GLuint id = 0;
    GLint loc(GlApi& gl, const char* name) const { return gl.GetUniformLocation(id, name); }
  };
  Program mesh, gradient, ui;
  GLint uViewProjection = -1, uToLight = -1, uLightColor = -1, uAmbient = -1, uUnlit = -1, uMeshTexture = -1,
        uColor = -1, uEmissive = -1, uWorldUv = -1;
  GLint uTop = -1, uBottom = -1;
  GLint uScreen = -1, uUiTexture = -1, uSdf = -1;
  GLuint emptyVao = 0, instanceVbo = 0, uiVao = 0, uiVbo = 0, white = 0;

  // ---------------------------------------------------------------- 2. GPU caches
  struct TexEntry {
    GLuint id = 0;
    std::uint32_t version = 0;
    std::uint64_t print = 0;
    long long lastUsed = 0;
    std::weak_ptr<Texture> owner;  // known when the texture came through a material
    bool owned = false;
  };
  struct MeshEntry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    std::uint64_t print = 0;
    long long lastUsed = 0;
    long long checked = -1;  // frame of the last staleness check
    bool valid = false;
  };
  std::unordered_map<const Texture*, TexEntry> textures;
  std::unordered_map<const Mesh*, MeshEntry> meshes;

  // ---------------------------------------------------------------- 3. Render target
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;          // drawn into (multisampled when samples > 0)
    GLuint resolveFbo = 0, resolveColor = 0;       // single-sampled copy when multisampled
    int width = 0, height = 0, samples = 0;
  } target;
  int wantedSamples = 0;
  bool hasFrame = false;
  bool readable = true;
  bool direct = false;         // the last frame was drawn into the window's framebuffer
  int windowDepthBits = 0, windowSamples = 0;

  ~Impl() { release(); }

  void release() {
    if (!ready) return;
    for (auto& [t, e] : textures) gl.DeleteTextures(1, &e.id);
    for (auto& [m, e] : meshes) deleteMesh(e);
    textures.clear();
    meshes.clear();
    deleteTarget();
    gl.DeleteProgram(mesh.id);
    gl.DeleteProgram(gradient.id);
    gl.DeleteProgram(ui.id);
    gl.DeleteVertexArrays(1, &emptyVao);
    gl.DeleteVertexArrays(1, &uiVao);
    gl.DeleteBuffers(1, &instanceVbo);
    gl.DeleteBuffers(1, &uiVbo);
    gl.DeleteTextures(1, &white);
    ready = false;
  }

  GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &src, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string("shader compile failed: ") + log;
      gl.DeleteShader(s);
      return 0;
    }
    return s;
  }

  bool link(Program& p, const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
      gl.DeleteShader(v);
      return false;
    }
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, v);
    gl.AttachShader(p.id, f);
    gl.LinkProgram(p.id);
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
      error = std::string("shader link failed: ") + log;
      return false;
    }
    return true;
  }

  bool init(GetProc getProc, int samples, std::string& error) {
    if (!gl.load(getProc, error)) return false;
    if (!link(mesh, kMeshVs, kMeshFs, error) || !link(gradient, kGradientVs, kGradientFs, error) ||
        !link(ui, kUiVs, kUiFs, error))
      return false;
    uViewProjection = mesh.loc(gl, "uViewProjection");
    uToLight = mesh.loc(gl, "uToLight");
    uLightColor = mesh.loc(gl, "uLightColor");
    uAmbient = mesh.loc(gl, "uAmbient");
    uUnlit = mesh.loc(gl, "uUnlit");
    uMeshTexture = mesh.loc(gl, "uTexture");
    uColor = mesh.loc(gl, "uColor");
    uEmissive = mesh.loc(gl, "uEmissive");
    uWorldUv = mesh.loc(gl, "uWorldUv");
    uTop = gradient.loc(gl, "uTop");
    uBottom = gradient.loc(gl, "uBottom");
    uScreen = ui.loc(gl, "uScreen");
    uUiTexture = ui.loc(gl, "uTexture");
    uSdf = ui.loc(gl, "uSdf");

    gl.GenVertexArrays(1, &emptyVao);
    gl.GenBuffers(1, &instanceVbo);
    gl.GenVertexArrays(1, &uiVao);
    gl.GenBuffers(1, &uiVbo);
    gl.BindVertexArray(uiVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    gl.BindVertexArray(0);

    const unsigned char px[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &white);
    gl.BindTexture(GL_TEXTURE_2D, white);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    auto str = [&](GLenum e) {
      const GLubyte* s = gl.GetString(e);
      return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    const std::string name = str(GL_RENDERER);
    if (samples < 0) {
      // A software rasteriser pays for every sample in CPU time (4x costs more than a
      // whole frame of boxes): smooth edges only on a real GPU.
      bool software = false;
      for (const char* s : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        software = software || name.find(s) != std::string::npos;
      samples = software ? 0 : 4;
    }
    GLint maxSamples = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    wantedSamples = std::clamp(samples, 0, std::max(0, static_cast<int>(maxSamples)));
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.GetIntegerv(GL_DEPTH_BITS, &windowDepthBits);
    gl.GetIntegerv(GL_SAMPLES, &windowSamples);
    // A window that multisamples by itself resolves at the swap: nothing for us to copy.
    if (windowSamples > 0 && wantedSamples > 0) wantedSamples = windowSamples;
    logInfo("GL renderer: " + name + "; " + str(GL_VERSION) + "; " +
            (wantedSamples > 0 ? std::to_string(wantedSamples) + "x MSAA" : std::string("no MSAA")) +
            (canDrawToWindow() ? "" : "; drawn off-screen"));
    ready = true;
    return true;
  }

  // Texture: the GPU copy, uploaded again when the version or the sampled content changed.
  GLuint texture(const Texture* t, const std::shared_ptr<Texture>* owner) {
    if (!t) return white;
    if (t->width <= 0 || t->height <= 0 ||
        t->rgba.size() < static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4) {
      if (!loggedBadTexture) logError("renderer: a texture's pixels do not match its size; drawn white");
      loggedBadTexture = true;
      return white;
    }
    auto [it, fresh] = textures.try_emplace(t);
    TexEntry& e = it->second;
    bool stale = fresh || e.version != t->version;
    if (!stale && e.owned) {
      // Same address, different object: the one we uploaded is gone.
      if (owner) stale = e.owner.owner_before(*owner) || owner->owner_before(e.owner);
      else stale = e.owner.expired();
    }
    if (!stale && e.lastUsed != frameNo) stale = e.print != fingerprint(*t);
    e.lastUsed = frameNo;
    if (owner) {
      e.owner = *owner;
      e.owned = true;
    } else if (stale) {
      e.owner.reset();
      e.owned = false;
    }
    if (!stale) return e.id;
    if (!e.id) gl.GenTextures(1, &e.id);
    gl.BindTexture(GL_TEXTURE_2D, e.id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    if (t->mipmaps) {
      GLint level = 0;
      for (const MipLevel& m : mipChain(t->rgba.data(), t->width, t->height))
        gl.TexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, m.width, m.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m.rgba.data());
    }
    GLint minF = t->linear ? (t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                           : (t->mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = t->version;
    e.print = fingerprint(*t);
    return e.id;
  }

  void deleteMesh(MeshEntry& e) {
    gl.DeleteVertexArrays(1, &e.vao);
    gl.DeleteBuffers(1, &e.vbo);
    gl.DeleteBuffers(1, &e.ibo);
    e.vao = e.vbo = e.ibo = 0;
  }

  // Mesh: a VAO with its vertex and index buffers; null when the mesh cannot be drawn.
  MeshEntry* meshEntry(const Mesh* m) {
    auto [it, fresh] = meshes.try_emplace(m);
    MeshEntry& e = it->second;
    e.lastUsed = frameNo;
    if (!fresh && e.checked == frameNo) return e.valid ? &e : nullptr;
    e.checked = frameNo;
    if (!fresh && e.version == m->version && e.print == fingerprint(*m)) return e.valid ? &e : nullptr;
    e.version = m->version;
    e.print = fingerprint(*m);
    // Indices past the vertices would make the GPU read outside the buffer.
    const std::size_t nv = m->vertices.size();
    e.valid = nv > 0 && !m->indices.empty() && m->indices.size() % 3 == 0 &&
              std::all_of(m->indices.begin(), m->indices.end(), [nv](std::uint32_t i) { return i < nv; });
    if (!e.valid) {
      if (!m->indices.empty() && !loggedBadMesh) logError("renderer: a mesh has indices outside its vertices; skipped");
      loggedBadMesh = loggedBadMesh || !m->indices.empty();
      return nullptr;
    }
    if (!e.vao) {
      gl.GenVertexArrays(1, &e.vao);
      gl.GenBuffers(1, &e.vbo);
      gl.GenBuffers(1, &e.ibo);
      gl.BindVertexArray(e.vao);
      gl.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
      gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
      const auto stride = static_cast<GLsizei>(sizeof(Vertex));
      gl.EnableVertexAttribArray(0);
      gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
      gl.EnableVertexAttribArray(1);
      gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
      gl.EnableVertexAttribArray(2);
      gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
      gl.EnableVertexAttribArray(3);
      gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
      for (GLuint i = 0; i < 4; ++i) gl.VertexAttribDivisor(kModelLocation + i, 1);
    } else {
      gl.BindVertexArray(e.vao);
      gl.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    }
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nv * sizeof(Vertex)), m->vertices.data(), GL_STATIC_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)),
                  m->indices.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(m->indices.size());
    return &e;
  }

  // Entries not drawn for a while belong to meshes and textures that are gone (or unused):
  // level rebuilds must not pile up GPU memory. The maps hold tens of entries: cheap.
  void sweepCaches() {
    constexpr long long kKeepFrames = 180;
    for (auto it = textures.begin(); it != textures.end();) {
      bool gone = (it->second.owned && it->second.owner.expired()) || frameNo - it->second.lastUsed > kKeepFrames;
      if (gone) {
        gl.DeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frameNo - it->second.lastUsed > kKeepFrames) {
        deleteMesh(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---------------------------------------------------------------- 3. Render target
  void deleteTarget() {
    gl.DeleteFramebuffers(1, &target.fbo);
    gl.DeleteRenderbuffers(1, &target.color);
    gl.DeleteRenderbuffers(1, &target.depth);
    gl.DeleteFramebuffers(1, &target.resolveFbo);
    gl.DeleteRenderbuffers(1, &target.resolveColor);
    target = Target{};
  }

  bool makeTarget(int w, int h, int samples) {
    deleteTarget();
    target.width = w;
    target.height = h;
    target.samples = samples;
    auto storage = [&](GLuint rb, GLenum format, int s) {
      gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
      if (s > 0) gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, w, h);
      else gl.RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    };
    gl.GenFramebuffers(1, &target.fbo);
    gl.GenRenderbuffers(1, &target.color);
    gl.GenRenderbuffers(1, &target.depth);
    storage(target.color, GL_RGBA8, samples);
    storage(target.depth, GL_DEPTH_COMPONENT24, samples);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0) {
      // Resolving straight into the window needs identical formats, which a window need
      // not have: resolve into our own single-sampled buffer, then copy.
      gl.GenFramebuffers(1, &target.resolveFbo);
      gl.GenRenderbuffers(1, &target.resolveColor);
      storage(target.resolveColor, GL_RGBA8, 0);
      gl.BindFramebuffer(GL_FRAMEBUFFER, target.resolveFbo);
      gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.resolveColor);
      ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) deleteTarget();
    return ok;
  }

  bool ensureTarget(int w, int h) {
    if (target.fbo && target.width == w && target.height == h) return true;
    if (makeTarget(w, h, wantedSamples)) return true;
    if (wantedSamples > 0) {
      logError("renderer: no multisampled target; drawing without");
      wantedSamples = 0;
      if (makeTarget(w, h, 0)) return true;
    }
    logError("renderer: cannot make a render target");
    return false;
  }

  bool canDrawToWindow() const {
    return windowDepthBits >= 16 && (wantedSamples == 0 ? windowSamples == 0 : windowSamples > 0);
  }

  GLuint finalFbo() const { return target.samples > 0 ? target.resolveFbo : target.fbo; }

  void resolve() {
    if (target.samples == 0) return;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolveFbo);
    gl.BlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
  }

  void present() {
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // ---------------------------------------------------------------- 4. Frame
  void background(const CameraPass& pass) {
    gl.DepthMask(GL_TRUE);  // clears obey the mask
    if (!pass.clear) {
      gl.Clear(GL_DEPTH_BUFFER_BIT);
      return;
    }
    if (pass.clearTop == pass.clearBottom) {
      gl.ClearColor(pass.clearTop.r, pass.clearTop.g, pass.clearTop.b, pass.clearTop.a);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    }
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);  // the previous frame may have left culling on
    gl.DepthMask(GL_FALSE);
    gl.UseProgram(gradient.id);
    gl.Uniform4fv(uTop, 1, glm::value_ptr(pass.clearTop));
    gl.Uniform4fv(uBottom, 1, glm::value_ptr(pass.clearBottom));
    gl.BindVertexArray(emptyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.DepthMask(GL_TRUE);
    ++stats.drawCalls;
  }

  struct Group {
    const Mesh* mesh;
    const Material* material;
    bool mirrored;             // a model matrix that turns its mesh inside out
    std::size_t first, count;  // into the instance array
    bool transparent = false;
  };

  static bool mirrors(const glm::mat4& m) { return glm::determinant(glm::mat3(m)) < 0.0f; }
  bool viewMirrored = false;

  void setMaterial(const Material* m) {
    gl.Uniform4fv(uColor, 1, glm::value_ptr(m->color));
    gl.Uniform3fv(uEmissive, 1, glm::value_ptr(m->emissive));
    gl.Uniform1f(uUnlit, m->unlit ? 1.0f : 0.0f);
    gl.Uniform1f(uWorldUv, m->worldUvScale);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture(m->texture.get(), m->texture ? &m->texture : nullptr));
  }

  void drawGroup(const Group& g, const std::vector<glm::mat4>& models) {
    MeshEntry* e = meshEntry(g.mesh);
    if (!e) return;
    setMaterial(g.material);
    // Meshes wind counter-clockwise seen from outside; a mirror (in the view, as with a
    // left-handed world, or in the model) shows those faces clockwise.
    gl.FrontFace(viewMirrored != g.mirrored ? GL_CW : GL_CCW);
    gl.BindVertexArray(e->vao);
    if (batching) {
      gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      for (GLuint i = 0; i < 4; ++i) {
        gl.EnableVertexAttribArray(kModelLocation + i);
        gl.VertexAttribPointer(kModelLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                               reinterpret_cast<void*>(g.first * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
      }
      gl.DrawElementsInstanced(GL_TRIANGLES, e->indexCount, GL_UNSIGNED_INT, nullptr,
                               static_cast<GLsizei>(g.count));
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

  std::vector<Group> groups;
  std::vector<glm::mat4> models;
  std::vector<std::size_t> order, transparent;
  std::vector<UiVertex> uiVertices;

  void scene(const CameraPass& pass, const LightData& light) {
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
    if (groups.empty()) return;

    if (batching) {
      // Fresh storage each frame, so the driver need not wait for last frame's draws.
      gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size() * sizeof(glm::mat4)), models.data(),
                    GL_STREAM_DRAW);
    }

    gl.UseProgram(mesh.id);
    viewMirrored = mirrors(pass.view);
    glm::mat4 vp = pass.projection * pass.view;
    gl.UniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glm::vec3 toLight = -light.direction;
    float len = glm::length(toLight);
    toLight = len > 0 ? toLight / len : glm::vec3(0, 1, 0);
    gl.Uniform3fv(uToLight, 1, glm::value_ptr(toLight));
    gl.Uniform3fv(uLightColor, 1, glm::value_ptr(light.color));
    gl.Uniform3fv(uAmbient, 1, glm::value_ptr(light.ambient));
    gl.Uniform1i(uMeshTexture, 0);

    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int depthOn = -1, blendOn = -1, maskOn = -1;
    auto set = [&](int& current, bool on, GLenum cap) {
      if (current == static_cast<int>(on)) return;
      current = on;
      if (on) gl.Enable(cap);
      else gl.Disable(cap);
    };
    for (const Group& g : groups) {
      set(depthOn, g.material->depthTest, GL_DEPTH_TEST);
      set(blendOn, g.transparent, GL_BLEND);
      const bool mask = !g.transparent && g.material->depthTest;
      if (maskOn != static_cast<int>(mask)) {
        maskOn = mask;
        gl.DepthMask(mask ? GL_TRUE : GL_FALSE);
      }
      drawGroup(g, models);
    }
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
    gl.BindVertexArray(0);
  }

  std::vector<int> queues;

  // Appends the groups of one queue to `groups` and their model matrices to `models`.
  void addQueue(const CameraPass& pass, int queue) {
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
    std::stable_sort(transparent.begin(), transparent.end(), [&](std::size_t a, std::size_t b) { return dist(a) > dist(b); });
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

  void drawUi(const RenderFrame& frame) {
    std::size_t total = 0;
    for (const UiBatch& b : frame.ui) total += b.vertices.size();
    if (total == 0) return;
    std::vector<UiVertex>& all = uiVertices;
    all.clear();
    for (const UiBatch& b : frame.ui) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(UiVertex)), all.data(), GL_STREAM_DRAW);

    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(ui.id);
    gl.Uniform2f(uScreen, static_cast<float>(frame.width), static_cast<float>(frame.height));
    gl.Uniform1i(uUiTexture, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindVertexArray(uiVao);
    GLint first = 0;
    for (const UiBatch& b : frame.ui) {
      auto n = static_cast<GLsizei>(b.vertices.size() - b.vertices.size() % 3);
      if (n > 0) {
        gl.BindTexture(GL_TEXTURE_2D, texture(b.texture, nullptr));
        gl.Uniform1i(uSdf, b.sdf ? 1 : 0);
        gl.DrawArrays(GL_TRIANGLES, first, n);
        ++stats.drawCalls;
      }
      first += static_cast<GLint>(b.vertices.size());
    }
    stats.uiVertices = static_cast<int>(total);
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
  }

  void render(const RenderFrame& frame) {
    stats = RenderStats{};
    if (!ready || frame.width <= 0 || frame.height <= 0) return;
    ++frameNo;
    direct = !readable && canDrawToWindow();
    if (direct) {
      if (target.fbo) deleteTarget();
    } else if (!ensureTarget(frame.width, frame.height)) {
      return;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : target.fbo);
    gl.Viewport(0, 0, frame.width, frame.height);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.ClearDepthf(1.0f);
    if (frame.cameras.empty()) {
      // Nothing looks at the scene: the sky colour, not last frame's leftovers.
      gl.ClearColor(0.118f, 0.129f, 0.251f, 1.0f);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.cameras) {
      background(pass);
      scene(pass, frame.light);
    }
    drawUi(frame);
    if (!direct) {
      resolve();
      present();
    }
    directSize = {frame.width, frame.height};
    hasFrame = true;
    sweepCaches();
    // Now and then only: in a browser every query waits for the GPU process.
    if (loggedGlError || (frameNo > 3 && frameNo % 300 != 0)) return;
    GLenum err = gl.GetError();
    if (err != GL_NO_ERROR) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "GL error 0x%04X", static_cast<unsigned>(err));
      logError(buf);
      loggedGlError = true;
    }
  }

  // ---------------------------------------------------------------- warm-up
  // A software rasteriser builds a shader once per combination of state it meets (blending,
  // depth, how its texture samples) at the first draw with it, ten milliseconds and more on
  // a scene's first frame. Still frames draw one combination each, a pixel in a corner of
  // the window's back buffer (the next frame drawn covers it), so no shown frame pays.
  struct WarmTexture {
    bool mipmaps, repeat;
  };
  static constexpr WarmTexture kWarmTextures[] = {{true, true}, {true, false}, {false, false}, {false, true}};
  static constexpr int kWarmTextureKinds = 5;  // the above, and none (white)
  static constexpr int kWarmMeshStates = 3;    // opaque; blended over depth; blended, no depth
  int warmStep = 0;
  Mesh warmMesh;
  std::vector<std::shared_ptr<Texture>> warmTextures;

  bool warmUp() {
#ifdef __EMSCRIPTEN__
    // A page shows whatever a frame drew into its canvas, one pixel on a cleared buffer too.
    return false;
#endif
    const int steps = kWarmTextureKinds * (kWarmMeshStates + 1);
    // Only straight into the window: an off-screen target keeps the shown frame.
    if (!ready || !hasFrame || !direct) return warmStep < steps && ready;
    if (warmStep >= steps) return false;
    if (warmTextures.empty()) {
      warmMesh.vertices.resize(3);
      warmMesh.vertices[1].position = glm::vec3(1, 0, 0);
      warmMesh.vertices[2].position = glm::vec3(0, 1, 0);
      warmMesh.indices = {0, 1, 2};
      for (const WarmTexture& k : kWarmTextures) {
        auto t = Texture::make(4, 4);
        t->mipmaps = k.mipmaps;
        t->repeat = k.repeat;
        warmTextures.push_back(std::move(t));
      }
    }
    const int kind = warmStep % kWarmTextureKinds, state = warmStep / kWarmTextureKinds;
    ++warmStep;
    const Texture* tex = kind < static_cast<int>(warmTextures.size()) ? warmTextures[static_cast<std::size_t>(kind)].get() : nullptr;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, directSize.x, directSize.y);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(0, 0, 1, 1);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture(tex, nullptr));
    if (state < kWarmMeshStates) {
      MeshEntry* e = meshEntry(&warmMesh);
      if (e) {
        const glm::mat4 model(1.0f);
        gl.UseProgram(mesh.id);
        gl.Uniform1i(uMeshTexture, 0);
        gl.Enable(GL_CULL_FACE);
        if (state == 2) gl.Disable(GL_DEPTH_TEST);
        else gl.Enable(GL_DEPTH_TEST);
        if (state == 0) gl.Disable(GL_BLEND);
        else gl.Enable(GL_BLEND);
        gl.DepthMask(state == 0 ? GL_TRUE : GL_FALSE);
        gl.BindVertexArray(e->vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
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
      gl.UseProgram(ui.id);
      gl.Uniform1i(uUiTexture, 0);
      gl.BindVertexArray(uiVao);
      gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
      gl.BufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
      gl.DrawArrays(GL_TRIANGLES, 0, 3);
    }
    gl.BindVertexArray(0);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.Enable(GL_DEPTH_TEST);
    return warmStep < steps;
  }

  // ---------------------------------------------------------------- 5. Read-back
  glm::ivec2 directSize{0};

  bool readPixels(Image& out) {
    if (!ready || !hasFrame || (!direct && !target.fbo)) return false;
    const int w = direct ? directSize.x : target.width, h = direct ? directSize.y : target.height;
    std::vector<unsigned char> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    GLuint resolveFbo = 0, resolveColor = 0;
    if (direct && windowSamples > 0) {
      // A multisampled framebuffer cannot be read: resolve it into a plain one first.
      gl.GenFramebuffers(1, &resolveFbo);
      gl.GenRenderbuffers(1, &resolveColor);
      gl.BindRenderbuffer(GL_RENDERBUFFER, resolveColor);
      gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
      gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
      gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, direct ? resolveFbo : finalFbo());
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (resolveFbo) {
      gl.DeleteFramebuffers(1, &resolveFbo);
      gl.DeleteRenderbuffers(1, &resolveColor);
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(rows.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
      std::memcpy(&out.rgba[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(h - 1 - y) * stride],
                  stride);
    return true;
  }
};

GlesRenderer::GlesRenderer() : impl_(std::make_unique<Impl>()) {}
GlesRenderer::~GlesRenderer() = default;

bool GlesRenderer::init(GetProc getProc, int samples, std::string& error) {
  impl_->release();
  return impl_->init(getProc, samples, error);
}

void GlesRenderer::render(const RenderFrame& frame) { impl_->render(frame); }
bool GlesRenderer::warmUp() { return impl_->warmUp(); }
bool GlesRenderer::readPixels(Image& out) { return impl_->readPixels(out); }
RenderStats GlesRenderer::stats() const { return impl_->stats; }
void GlesRenderer::setBatching(bool on) { impl_->batching = on; }
void GlesRenderer::setReadableFrames(bool readable) { impl_->readable = readable; }
bool GlesRenderer::drawsToWindow() const { return impl_->direct; }
bool GlesRenderer::batching() const { return impl_->batching; }
void GlesRenderer::finish() {
  if (impl_->ready) impl_->gl.Finish();
}
int GlesRenderer::samples() const {
  if (impl_->direct) return impl_->windowSamples;
  return impl_->target.fbo ? impl_->target.samples : impl_->wantedSamples;
}
std::size_t GlesRenderer::cachedTextures() const { return impl_->textures.size(); }
std::size_t GlesRenderer::cachedMeshes() const { return impl_->meshes.size(); }

}  // namespace eng::gles
