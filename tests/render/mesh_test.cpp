// Mesh helpers: winding, closure, uvs and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"

namespace {

using eng::Mesh;

// Signed volume by the divergence theorem: positive and right only when the surface is
// closed and every triangle winds counter-clockwise seen from outside.
float signedVolume(const Mesh& m) {
  double v = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Each triangle's winding agrees with the normals stored at its corners.
int trianglesAgainstNormals(const Mesh& m) {
  int bad = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-9f)
      ++bad;  // degenerate
    else if (glm::dot(n, a.normal + b.normal + c.normal) <= 0)
      ++bad;
  }
  return bad;
}

struct Shape {
  const char* name;
  std::function<void(Mesh&)> build;
  float volume;
  float tolerance;  // relative
};

TEST(MeshHelpers, ClosedShapesWindOutwardAndEncloseTheirVolume) {
  const float pi = 3.14159265f;
  const glm::vec4 top(1, 0, 0, 1);
  const Shape shapes[] = {
      {"box",
       [](Mesh& m) {
         m.addBox({1, 2, 3}, {2, 0.5f, 4});
       },
       4.0f, 1e-4f},
      {"box with top colour",
       [&](Mesh& m) {
         m.addBox({0, 0, 0}, {1, 1, 1}, glm::vec4(1), &top, 2.0f);
       },
       1.0f, 1e-4f},
      {"cylinder",
       [](Mesh& m) {
         m.addCylinder({0, -1, 0}, 0.5f, 2.0f, 48, glm::vec4(1));
       },
       pi * 0.25f * 2.0f, 0.01f},
      {"sphere",
       [](Mesh& m) {
         m.addSphere({2, 0, 0}, 1.0f, 24, 48, glm::vec4(1));
       },
       4.0f / 3.0f * pi, 0.02f},
      {"mirrored box",
       [](Mesh& m) {
         Mesh b;
         b.addBox({0, 0, 0}, {1, 2, 3});
         m.append(b, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 2)));
       },
       12.0f, 1e-4f},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    Mesh m;
    s.build(m);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
    EXPECT_EQ(trianglesAgainstNormals(m), 0);
    EXPECT_NEAR(signedVolume(m), s.volume, s.volume * s.tolerance);
    for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

TEST(MeshHelpers, BoxTopColourAndWorldUnitUvs) {
  Mesh m;
  const glm::vec4 side(0.5f, 0.5f, 0.5f, 1), top(1, 1, 0, 1);
  m.addBox({10, 0.5f, 0}, {2, 1, 1}, side, &top, 0.5f);
  ASSERT_EQ(m.vertices.size(), 24u);
  float uMin = 1e9f, uMax = -1e9f;
  for (const auto& v : m.vertices) {
    EXPECT_EQ(v.color, v.normal.y > 0.5f ? top : side);
    if (v.normal.y > 0.5f) {
      uMin = std::min(uMin, v.uv.x);
      uMax = std::max(uMax, v.uv.x);
    }
  }
  // The top face spans x 9..11: 2 world units at 0.5 per unit, continuing the world grid.
  EXPECT_FLOAT_EQ(uMin, 4.5f);
  EXPECT_FLOAT_EQ(uMax, 5.5f);

  Mesh q;
  q.addQuadXZ({0, 0, 0}, {4, 2});
  ASSERT_EQ(q.indices.size(), 6u);
  EXPECT_EQ(trianglesAgainstNormals(q), 0);
  EXPECT_EQ(q.vertices[0].normal, glm::vec3(0, 1, 0));
}

TEST(MeshHelpers, AppendOffsetsIndicesAndTransformsNormals) {
  Mesh part;
  part.addBox({0, 0, 0}, {1, 1, 1});
  Mesh whole;
  whole.addBox({5, 0, 0}, {1, 1, 1});
  // Rotate a quarter turn about y and stretch along x: normals must stay unit and follow.
  glm::mat4 t = glm::translate(glm::mat4(1), glm::vec3(0, 3, 0)) *
                glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                glm::scale(glm::mat4(1), glm::vec3(4, 1, 1));
  whole.append(part, t);
  ASSERT_EQ(whole.vertices.size(), 48u);
  ASSERT_EQ(whole.indices.size(), 72u);
  for (std::size_t i = 36; i < 72; ++i) EXPECT_GE(whole.indices[i], 24u);
  EXPECT_EQ(trianglesAgainstNormals(whole), 0);
  EXPECT_NEAR(signedVolume(whole), 1.0f + 4.0f, 1e-3f);
  // part's +x face (its first vertices) faces -z after the stretch and the quarter turn.
  EXPECT_NEAR(whole.vertices[24].normal.z, -1.0f, 1e-5f);
  EXPECT_NEAR(whole.vertices[24].position.z, -2.0f, 1e-5f);
  EXPECT_NEAR(whole.vertices[24].position.y, 3.0f - 0.5f, 1e-5f);
}

}  // namespace
