#pragma once
// GPU copies of textures and meshes, keyed by the engine object's address. A copy is made
// again when the object's version or its sampled content changed, and dropped when it has
// not been drawn for a while.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "platform/gles/gl_api.h"

namespace eng::gles {

class GpuCache {
 public:
  struct MeshEntry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
    std::uint64_t print = 0;
    long long lastUsed = 0;
    long long checked = -1;  // frame of the last staleness check
    bool valid = false;
  };

  explicit GpuCache(GlApi& api) : gl(api) {}

  // Makes the white texture drawn where there is none.
  void init();
  void release();

  // Counts a new frame: what is not used for a while after this goes at the next sweep.
  void beginFrame() { ++frameNo; }
  long long frame() const { return frameNo; }

  // Texture: the GPU copy, uploaded again when the version or the sampled content changed.
  // `owner` is the texture's shared pointer when known (it came through a material).
  GLuint texture(const Texture* t, const std::shared_ptr<Texture>* owner);
  // Mesh: a VAO with its vertex and index buffers; null when the mesh cannot be drawn.
  MeshEntry* meshEntry(const Mesh* m);
  void sweep();

  GLuint whiteTexture() const { return white; }  // also drawn for a texture that cannot be
  std::size_t textureCount() const { return textures.size(); }
  std::size_t meshCount() const { return meshes.size(); }

 private:
  struct TexEntry {
    GLuint id = 0;
    std::uint32_t version = 0;
    std::uint64_t print = 0;
    long long lastUsed = 0;
    std::weak_ptr<Texture> owner;  // known when the texture came through a material
    bool owned = false;
  };

  void deleteMesh(MeshEntry& e);

  GlApi& gl;
  GLuint white = 0;
  long long frameNo = 0;
  bool loggedBadMesh = false, loggedBadTexture = false;
  std::unordered_map<const Texture*, TexEntry> textures;
  std::unordered_map<const Mesh*, MeshEntry> meshes;
};

}  // namespace eng::gles
