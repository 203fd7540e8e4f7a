/*
 * Appends simple coloured shapes to an existing mesh and leaves what is already in it alone.
 * Boxes, rings and cylinder sides are split into quads or triangles, which reach the mesh through
 * addQuadShaded or addTriangle. Those two number their indices from the current vertex count, so
 * shapes can be added in any order, and pick the index order that suits the normal passed in.
 * Faces share no vertices, so each keeps its own normal, uv and colour.
 */
#include "assets/mesh_building.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace corridors {

namespace mesh_build {

using eng::Mesh;
using eng::Vertex;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {
constexpr float kPi = glm::pi<float>();
}  // namespace

void addQuadShaded(Mesh& m, const std::array<vec3, 4>& p, const vec3& n, const std::array<vec2, 4>& uv,
                   const std::array<vec4, 4>& c) {
  // Read before the corners are pushed: with 8 vertices already present, the new ones are 8 to 11.
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.position = p[i];
    v.normal = n;
    v.uv = uv[i];
    v.color = c[i];
    m.vertices.push_back(v);
  }
  // Only the first triangle is measured, so the corners must follow the outline in order and lie
  // in one plane. The top of a unit box in addSolidBox starts (0,1,0), (1,1,0), (1,1,1): the cross
  // product is (0,-1,0), its dot with the normal is -1, and the reversed order is used.
  const bool ccw = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), n) >= 0.0f;
  if (ccw) {
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

void addQuad(Mesh& m, const std::array<vec3, 4>& p, const vec3& n, const std::array<vec2, 4>& uv, const vec4& c) {
  addQuadShaded(m, p, n, uv, {c, c, c, c});
}

void addTriangle(Mesh& m, const vec3& a, const vec3& b, const vec3& c, const vec3& n, const vec4& color) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const vec3& p : {a, b, c}) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = vec2(p.x, p.z);
    v.color = color;
    m.vertices.push_back(v);
  }
  const bool ccw = glm::dot(glm::cross(b - a, c - a), n) >= 0.0f;
  if (ccw) {
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  } else {
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
  }
}

// `lo` must be the smaller corner on each axis: the normals are fixed, so swapped corners would
// leave faces pointing into the box.
void addSolidBox(Mesh& m, const vec3& lo, const vec3& hi, const vec4& side, const vec4& top) {
  const vec2 u0(0, 0), u1(1, 0), u2(1, 1), u3(0, 1);
  addQuad(m, {vec3(lo.x, hi.y, lo.z), vec3(hi.x, hi.y, lo.z), vec3(hi.x, hi.y, hi.z), vec3(lo.x, hi.y, hi.z)},
          vec3(0, 1, 0), {u0, u1, u2, u3}, top);
  addQuad(m, {vec3(lo.x, lo.y, lo.z), vec3(hi.x, lo.y, lo.z), vec3(hi.x, hi.y, lo.z), vec3(lo.x, hi.y, lo.z)},
          vec3(0, 0, -1), {u0, u1, u2, u3}, side);
  addQuad(m, {vec3(lo.x, lo.y, hi.z), vec3(hi.x, lo.y, hi.z), vec3(hi.x, hi.y, hi.z), vec3(lo.x, hi.y, hi.z)},
          vec3(0, 0, 1), {u0, u1, u2, u3}, side);
  addQuad(m, {vec3(lo.x, lo.y, lo.z), vec3(lo.x, lo.y, hi.z), vec3(lo.x, hi.y, hi.z), vec3(lo.x, hi.y, lo.z)},
          vec3(-1, 0, 0), {u0, u1, u2, u3}, side);
  addQuad(m, {vec3(hi.x, lo.y, lo.z), vec3(hi.x, lo.y, hi.z), vec3(hi.x, hi.y, hi.z), vec3(hi.x, hi.y, lo.z)},
          vec3(1, 0, 0), {u0, u1, u2, u3}, side);
}

void addFlatRing(Mesh& m, float y, float inner, float outer, int segments, const vec4& color) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const vec3 o0(outer * std::cos(a0), y, outer * std::sin(a0));
    const vec3 o1(outer * std::cos(a1), y, outer * std::sin(a1));
    // With no inner radius the two inner corners would fall on the same point, so the segment
    // becomes one triangle from the centre.
    if (inner <= 0.0f) {
      addTriangle(m, vec3(0, y, 0), o0, o1, vec3(0, 1, 0), color);
    } else {
      const vec3 i0(inner * std::cos(a0), y, inner * std::sin(a0));
      const vec3 i1(inner * std::cos(a1), y, inner * std::sin(a1));
      addQuad(m, {i0, o0, o1, i1}, vec3(0, 1, 0),
              {vec2(i0.x, i0.z), vec2(o0.x, o0.z), vec2(o1.x, o1.z), vec2(i1.x, i1.z)}, color);
    }
  }
}

void addCylinderSide(Mesh& m, float y0, float y1, float radius, int segments, const vec4& color) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    // One normal for the whole facet, halfway between its two edges, gives flat shading. It needs
    // at least three segments: with two, d0 and d1 are opposite and their sum has no usable
    // direction.
    const vec3 n = glm::normalize(d0 + d1);
    addQuad(m,
            {d0 * radius + vec3(0, y0, 0), d1 * radius + vec3(0, y0, 0), d1 * radius + vec3(0, y1, 0),
             d0 * radius + vec3(0, y1, 0)},
            n, {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)}, color);
  }
}

}  // namespace mesh_build

}  // namespace corridors
