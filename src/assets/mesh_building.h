#pragma once
// Shapes added to a mesh made in code: quads (wound to face their normal), triangles,
// boxes, flat rings and cylinder sides.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace corridors {

namespace mesh_build {

// A quad a-b-c-d with a colour per corner; the winding is fixed up so it is
// counter-clockwise seen from `n`.
void addQuadShaded(eng::Mesh& m, const std::array<glm::vec3, 4>& p, const glm::vec3& n,
                   const std::array<glm::vec2, 4>& uv, const std::array<glm::vec4, 4>& c);
void addQuad(eng::Mesh& m, const std::array<glm::vec3, 4>& p, const glm::vec3& n, const std::array<glm::vec2, 4>& uv,
             const glm::vec4& c);
// A triangle, wound like addQuad, its uv from x and z.
void addTriangle(eng::Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& n,
                 const glm::vec4& color);
// Box from `lo` to `hi` without its bottom face.
void addSolidBox(eng::Mesh& m, const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& side, const glm::vec4& top);
// Flat disc (or ring when inner > 0) facing up at height y.
void addFlatRing(eng::Mesh& m, float y, float inner, float outer, int segments, const glm::vec4& color);
// Upright disc edge (the side of a flat cylinder).
void addCylinderSide(eng::Mesh& m, float y0, float y1, float radius, int segments, const glm::vec4& color);

}  // namespace mesh_build

}  // namespace corridors
