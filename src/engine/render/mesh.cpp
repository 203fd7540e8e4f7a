/*
 * Builds boxes, quads, cylinders and spheres as indexed triangles, and joins meshes. Every builder
 * appends to the same vertex and index lists, so it first notes the current vertex count and
 * offsets its indices by it; shapes can therefore be added in any order. Triangles are wound
 * counter-clockwise seen from outside, and vertices are duplicated wherever normals or texture
 * coordinates must differ.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// One quad: u x v points along the normal, so the winding is counter-clockwise seen from
// outside (the renderer culls back faces). UVs are the world position along u and v.
void addFace(Mesh& m, const glm::vec3& c, const glm::vec3& n, const glm::vec3& u, const glm::vec3& v, float hu,
             float hv, const glm::vec4& color, float uvScale) {
  // Taken before the corners are pushed. With 4 vertices already present the triangles are 4, 5, 6
  // and 4, 6, 7.
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec3 corners[4] = {c - u * hu - v * hv, c + u * hu - v * hv, c + u * hu + v * hv, c - u * hu + v * hv};
  for (const glm::vec3& p : corners) {
    Vertex vx;
    vx.position = p;
    vx.normal = n;
    vx.uv = glm::vec2(glm::dot(p, u), glm::dot(p, v)) * uvScale;
    vx.color = color;
    m.vertices.push_back(vx);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void Mesh::addBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, const glm::vec4* topColor,
                  float uvScale) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  // Each call picks u and v so that their cross product is the face normal; here -Z x Y = X.
  // Swapping them would turn the face inside out. Faces share no vertices, since each needs its
  // own normal: 24 vertices and 36 indices per box.
  addFace(*this, center + X * h.x, X, -Z, Y, h.z, h.y, color, uvScale);
  addFace(*this, center - X * h.x, -X, Z, Y, h.z, h.y, color, uvScale);
  addFace(*this, center + Z * h.z, Z, X, Y, h.x, h.y, color, uvScale);
  addFace(*this, center - Z * h.z, -Z, -X, Y, h.x, h.y, color, uvScale);
  addFace(*this, center + Y * h.y, Y, X, -Z, h.x, h.z, topColor ? *topColor : color, uvScale);
  addFace(*this, center - Y * h.y, -Y, X, Z, h.x, h.z, color, uvScale);
}

void Mesh::addQuadXZ(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color, float uvScale) {
  // size.y is the extent along z; X x -Z gives the +Y normal.
  addFace(*this, center, glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), size.x * 0.5f, size.y * 0.5f,
          color, uvScale);
}

void Mesh::addCylinder(const glm::vec3& base, float radius, float height, int segments, const glm::vec4& color) {
  // Fewer than three segments would enclose no volume.
  segments = std::max(segments, 3);
  auto ring = [&](int i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec2(std::cos(a), std::sin(a));
  };
  // Side: smooth normals, u around, v up.
  auto side = static_cast<std::uint32_t>(vertices.size());
  // One column more than there are segments: the last repeats the first position with u = 1, so
  // the texture does not run backwards across the closing segment.
  for (int i = 0; i <= segments; ++i) {
    glm::vec2 d = ring(i);
    for (int k = 0; k < 2; ++k) {
      Vertex v;
      v.position = base + glm::vec3(d.x * radius, height * static_cast<float>(k), d.y * radius);
      v.normal = glm::vec3(d.x, 0, d.y);
      v.uv = glm::vec2(static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(k));
      v.color = color;
      vertices.push_back(v);
    }
  }
  for (int i = 0; i < segments; ++i) {
    // Columns are stored as bottom, top pairs, so the next column starts 2 further on. With 8
    // segments the last quad uses side + 14 to side + 17, the repeated column.
    std::uint32_t b0 = side + 2 * static_cast<std::uint32_t>(i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    // Angle grows from +x towards +z, i.e. clockwise seen from above: b0, t0, b1 faces outward.
    indices.insert(indices.end(), {b0, t0, t1, b0, t1, b1});
  }
  // Caps: a centre vertex and a fan.
  for (int k = 0; k < 2; ++k) {
    float y = height * static_cast<float>(k);
    glm::vec3 n(0, k ? 1.0f : -1.0f, 0);
    // Caps get vertices of their own because their normals point straight up or down, unlike the
    // side's.
    auto c = static_cast<std::uint32_t>(vertices.size());
    Vertex cv;
    cv.position = base + glm::vec3(0, y, 0);
    cv.normal = n;
    cv.uv = glm::vec2(0.5f);
    cv.color = color;
    vertices.push_back(cv);
    for (int i = 0; i < segments; ++i) {
      glm::vec2 d = ring(i);
      Vertex v = cv;
      v.position = base + glm::vec3(d.x * radius, y, d.y * radius);
      v.uv = glm::vec2(0.5f) + d * 0.5f;
      vertices.push_back(v);
    }
    for (int i = 0; i < segments; ++i) {
      std::uint32_t a = c + 1 + static_cast<std::uint32_t>(i);
      // The rim has no repeated vertex, so the last triangle wraps round to the first one.
      std::uint32_t b = c + 1 + static_cast<std::uint32_t>((i + 1) % segments);
      // The top is seen from the opposite side to the bottom, so its winding is reversed.
      if (k)
        indices.insert(indices.end(), {c, b, a});
      else
        indices.insert(indices.end(), {c, a, b});
    }
  }
}

void Mesh::addSphere(const glm::vec3& center, float radius, int rings, int segments, const glm::vec4& color) {
  // Two rings is the least that works: one fan of triangles from each pole to the equator.
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  auto first = static_cast<std::uint32_t>(vertices.size());
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
    float phi = t * kPi;
    // The extra column closes the texture seam, as on the cylinder's side.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float theta = u * 2.0f * kPi;
      // Already of unit length, so it serves as both the direction from the centre and the normal.
      glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      Vertex v;
      v.position = center + n * radius;
      v.normal = n;
      v.uv = glm::vec2(u, 1.0f - t);
      v.color = color;
      vertices.push_back(v);
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // a and c are neighbours on this row, b and d lie below them. With 4 rings and 8 segments a
      // row is 9 vertices, so b = a + 9.
      std::uint32_t a = first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      std::uint32_t b = a + row, c = a + 1, d = b + 1;
      // The pole rows collapse to a point: skip their degenerate triangles.
      if (r != 0) indices.insert(indices.end(), {a, c, b});
      if (r != rings - 1) indices.insert(indices.end(), {c, d, b});
    }
  }
}

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
  // Appending to itself needs a copy: the loops below would otherwise read lists that they are
  // growing, and the index loop would never reach its end.
  if (&other == this) {
    Mesh copy = other;
    append(copy, transform);
    return;
  }
  auto base = static_cast<std::uint32_t>(vertices.size());
  const glm::mat3 linear(transform);
  // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
  // turns (1, 1, 0) into (0.5, 1, 0) before normalising.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  // A mirroring transform turns faces inside out unless the winding flips with it.
  const bool flip = glm::determinant(linear) < 0.0f;
  // Grows geometrically: an exact reserve per call made joining many meshes quadratic.
  auto grow = [](auto& v, std::size_t more) {
    // With 100 of 100 slots used and 10 more needed, this reserves 200, not 110.
    if (v.capacity() < v.size() + more) v.reserve(std::max(v.size() + more, v.capacity() * 2));
  };
  grow(vertices, other.vertices.size());
  for (const Vertex& src : other.vertices) {
    Vertex v = src;
    v.position = glm::vec3(transform * glm::vec4(src.position, 1.0f));
    glm::vec3 n = normalMatrix * src.normal;
    float len = glm::length(n);
    v.normal = len > 0 ? n / len : src.normal;
    vertices.push_back(v);
  }
  grow(indices, other.indices.size());
  // Whole triangles only; one or two leftover indices at the end are ignored.
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    std::uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
    if (flip)
      indices.insert(indices.end(), {a, c, b});
    else
      indices.insert(indices.end(), {a, b, c});
  }
}

}  // namespace eng
