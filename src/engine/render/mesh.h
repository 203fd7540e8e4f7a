#pragma once
// Triangle meshes made in code.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
  glm::vec4 color{1};  // multiplied with the material colour (baked shading, top tints)
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::uint32_t version = 1;
  void touch() { ++version; }

  // Appends an axis-aligned box centred at `center`, every face coloured `color`
  // (the top face may take its own colour), uvs in world units scaled by uvScale.
  void addBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color = glm::vec4(1),
              const glm::vec4* topColor = nullptr, float uvScale = 1.0f);
  // A quad in the XZ plane facing +Y.
  void addQuadXZ(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color = glm::vec4(1),
                 float uvScale = 1.0f);
  void addCylinder(const glm::vec3& base, float radius, float height, int segments, const glm::vec4& color);
  void addSphere(const glm::vec3& center, float radius, int rings, int segments, const glm::vec4& color);
  void append(const Mesh& other, const glm::mat4& transform);
};

}  // namespace eng
