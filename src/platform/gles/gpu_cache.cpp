/*
 * Turns engine textures and meshes into GL objects on demand and reuses them from frame to frame.
 * A lookup finds the entry by address, decides whether its copy is stale and uploads again if so.
 * Staleness is judged from the version, a sampled hash and, for textures, the identity of the
 * owning shared pointer. The frame number ties it together: lookups stamp entries with it, the
 * hash is checked once per entry and frame, and sweep drops entries whose stamp is old. init must
 * run before lookups, and sweep after the frame's drawing.
 */
#include "platform/gles/gpu_cache.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/render/mip_chain.h"
#include "platform/gles/shader_programs.h"

namespace eng::gles {

namespace {

// FNV-1a over n bytes. The hash so far is passed in, so several pieces can be chained into one
// value, and their order counts.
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
  // Filter and wrap settings are hashed as well, because they are applied only during an upload.
  int head[5] = {t.width, t.height, t.mipmaps, t.linear, t.repeat};
  h = fnv(h, head, sizeof head);
  std::size_t n = t.rgba.size();
  h = fnv(h, &n, sizeof n);
  if (n >= 4) {
    for (std::size_t k = 0; k < 32; ++k) {
      // Spreads 32 samples from the first texel to the last. For 64x64 there are 4096 texels: k =
      // 1 gives texel 4095 / 31 = 132, byte 528, and k = 31 gives texel 4095, byte 16380. An edit
      // between the samples is noticed only through the version.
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
    // Samples 16 vertices, both ends included: of 24, k = 1 takes vertex 1 and k = 15 vertex 23.
    // Small meshes repeat some. Normals are not hashed, so changing them alone must raise the
    // version.
    const Vertex& v = m.vertices[(m.vertices.size() - 1) * k / 15];
    h = fnv(h, &v.position, sizeof v.position);
    h = fnv(h, &v.color, sizeof v.color);
    h = fnv(h, &v.uv, sizeof v.uv);
  }
  for (std::size_t k = 0; k < 16 && !m.indices.empty(); ++k) h = fnv(h, &m.indices[(m.indices.size() - 1) * k / 15], 4);
  return h;
}

}  // namespace

void GpuCache::init() {
  // White is neutral where shaders multiply the texture by a colour, so untextured things keep
  // their own colour.
  const unsigned char px[4] = {255, 255, 255, 255};
  gl.GenTextures(1, &white);
  gl.BindTexture(GL_TEXTURE_2D, white);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuCache::release() {
  for (auto& [t, e] : textures) gl.DeleteTextures(1, &e.id);
  for (auto& [m, e] : meshes) deleteMesh(e);
  textures.clear();
  meshes.clear();
  gl.DeleteTextures(1, &white);
  white = 0;
}

// Returns an id and leaves binding to the caller: an upload happens to leave the texture bound,
// but a cache hit binds nothing.
GLuint GpuCache::texture(const Texture* t, const std::shared_ptr<Texture>* owner) {
  if (!t) return white;
  // TexImage2D reads width * height * 4 bytes, 16 for a 2x2 texture, and would run past a shorter
  // array. The product is formed in size_t so that large sizes do not overflow int.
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
    if (owner)
      stale = e.owner.owner_before(*owner) || owner->owner_before(e.owner);
    else
      stale = e.owner.expired();
  }
  // The first use in a frame pays for the hash; later uses in the same frame skip it.
  if (!stale && e.lastUsed != frameNo) stale = e.print != fingerprint(*t);
  e.lastUsed = frameNo;
  if (owner) {
    e.owner = *owner;
    // A use without an owner keeps the owner already known, unless the copy is stale and the
    // address may hold another object.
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
    // Level 0 is uploaded above, so the chain starts at level 1. The mipmap filters below need the
    // levels down to 1x1, or the texture counts as incomplete.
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

void GpuCache::deleteMesh(MeshEntry& e) {
  gl.DeleteVertexArrays(1, &e.vao);
  gl.DeleteBuffers(1, &e.vbo);
  gl.DeleteBuffers(1, &e.ibo);
  // Zeroed so that the entry reads as having no buffers. Entries of invalid meshes may hold zeros
  // already, which GL ignores on delete.
  e.vao = e.vbo = e.ibo = 0;
}

// The mesh must not be null. The returned pointer survives later insertions into the map, but not
// the sweep that erases its entry.
GpuCache::MeshEntry* GpuCache::meshEntry(const Mesh* m) {
  auto [it, fresh] = meshes.try_emplace(m);
  MeshEntry& e = it->second;
  e.lastUsed = frameNo;
  // A mesh drawn many times is checked once per frame, so a change made after its first use shows
  // in the next frame.
  if (!fresh && e.checked == frameNo) return e.valid ? &e : nullptr;
  e.checked = frameNo;
  // The verdict on an undrawable mesh is cached too, which saves scanning its indices again.
  if (!fresh && e.version == m->version && e.print == fingerprint(*m)) return e.valid ? &e : nullptr;
  e.version = m->version;
  e.print = fingerprint(*m);
  // Indices past the vertices would make the GPU read outside the buffer.
  const std::size_t nv = m->vertices.size();
  // With 4 vertices the highest index allowed is 3, and the count must make whole triangles.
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
    // A mat4 attribute fills four locations in a row, one per column. Divisor 1 advances them per
    // instance instead of per vertex.
    for (GLuint i = 0; i < 4; ++i) gl.VertexAttribDivisor(kModelLocation + i, 1);
  } else {
    gl.BindVertexArray(e.vao);
    // Binding the VAO brings back its index buffer, but the array buffer binding is not part of a
    // VAO and has to be set by hand.
    gl.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
  }
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nv * sizeof(Vertex)), m->vertices.data(), GL_STATIC_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)),
                m->indices.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot change this mesh's VAO.
  gl.BindVertexArray(0);
  e.indexCount = static_cast<GLsizei>(m->indices.size());
  return &e;
}

// Entries not drawn for a while belong to meshes and textures that are gone (or unused):
// level rebuilds must not pile up GPU memory. The maps hold tens of entries: cheap.
void GpuCache::sweep() {
  // About three seconds at 60 frames per second: an entry last used in frame 100 goes in the sweep
  // of frame 281.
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
    // Meshes have no known owner, so age alone decides.
    if (frameNo - it->second.lastUsed > kKeepFrames) {
      deleteMesh(it->second);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng::gles
