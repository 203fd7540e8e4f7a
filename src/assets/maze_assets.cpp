// Sections: mesh helpers | meshes | texture helpers | level textures | materials
#include "assets/maze_assets.h"

#include "assets/look_palette.h"
#include "assets/maze_textures.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using eng::Material;
using eng::Mesh;
using eng::Texture;
using eng::Vertex;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using namespace maze_look;

constexpr float kPi = 3.14159265358979f;

vec4 rgb(int r, int g, int b, float scale = 1.0f) {
  return vec4(r / 255.0f * scale, g / 255.0f * scale, b / 255.0f * scale, 1.0f);
}

// ---------------------------------------------------------------- mesh helpers

// A quad a-b-c-d; the winding is fixed up so it is counter-clockwise seen from `n`.
void addQuadShaded(Mesh& m, const std::array<vec3, 4>& p, const vec3& n, const std::array<vec2, 4>& uv,
                   const std::array<vec4, 4>& c) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.position = p[i];
    v.normal = n;
    v.uv = uv[i];
    v.color = c[i];
    m.vertices.push_back(v);
  }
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

// Box from `lo` to `hi` without its bottom face.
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

// Flat disc (or ring when inner > 0) facing up at height y.
void addFlatRing(Mesh& m, float y, float inner, float outer, int segments, const vec4& color) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const vec3 o0(outer * std::cos(a0), y, outer * std::sin(a0));
    const vec3 o1(outer * std::cos(a1), y, outer * std::sin(a1));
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

// Upright disc edge (the side of a flat cylinder).
void addCylinderSide(Mesh& m, float y0, float y1, float radius, int segments, const vec4& color) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const vec3 n = glm::normalize(d0 + d1);
    addQuad(m, {d0 * radius + vec3(0, y0, 0), d1 * radius + vec3(0, y0, 0), d1 * radius + vec3(0, y1, 0),
                d0 * radius + vec3(0, y1, 0)},
            n, {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)}, color);
  }
}

// ---------------------------------------------------------------- meshes

std::shared_ptr<Mesh> buildFloorTile() {
  auto m = std::make_shared<Mesh>();
  // One flat colour over the whole top: the floor material takes its texture from world
  // coordinates, so neighbouring tiles continue one texture and no seam marks a cell.
  addQuad(*m, {vec3(-0.5f, 0, -0.5f), vec3(0.5f, 0, -0.5f), vec3(0.5f, 0, 0.5f), vec3(-0.5f, 0, 0.5f)}, vec3(0, 1, 0),
          {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)}, vec4(1));
  // Sides, seen only along the maze's outer edge.
  const float b = -kFloorThickness;
  const vec4 side(0.62f, 0.62f, 0.62f, 1);
  const std::array<vec2, 4> uv = {vec2(0, 0), vec2(1, 0), vec2(1, kFloorThickness), vec2(0, kFloorThickness)};
  addQuad(*m, {vec3(-0.5f, b, -0.5f), vec3(0.5f, b, -0.5f), vec3(0.5f, 0, -0.5f), vec3(-0.5f, 0, -0.5f)},
          vec3(0, 0, -1), uv, side);
  addQuad(*m, {vec3(-0.5f, b, 0.5f), vec3(0.5f, b, 0.5f), vec3(0.5f, 0, 0.5f), vec3(-0.5f, 0, 0.5f)},
          vec3(0, 0, 1), uv, side);
  addQuad(*m, {vec3(-0.5f, b, -0.5f), vec3(-0.5f, b, 0.5f), vec3(-0.5f, 0, 0.5f), vec3(-0.5f, 0, -0.5f)},
          vec3(-1, 0, 0), uv, side);
  addQuad(*m, {vec3(0.5f, b, -0.5f), vec3(0.5f, b, 0.5f), vec3(0.5f, 0, 0.5f), vec3(0.5f, 0, -0.5f)},
          vec3(1, 0, 0), uv, side);
  return m;
}

// Where the wall's top face samples its texture: a strip of the top colour kept in the
// wall textures' last rows.
constexpr float kTopStripV = 0.985f;
constexpr int kTopStripRows = 8;

std::shared_ptr<Mesh> buildWall() {
  auto m = std::make_shared<Mesh>();
  // An interior wall gets one object from each of its two cells, in the same place. The
  // box is shifted a hair towards its own cell (and one end is a hair longer), so the
  // twin's faces never coincide with these and each cell shows its own wall face; the
  // tops coincide but are a flat colour, so their overlap cannot flicker.
  const float shift = 0.005f;
  const float x0 = -0.56f, x1 = 0.55f;
  const float z0 = 0.5f - kWallThickness * 0.5f - shift, z1 = 0.5f + kWallThickness * 0.5f - shift;
  const float h = kWallHeight, foot = 0.18f;
  const vec4 footShade(0.66f, 0.66f, 0.66f, 1), mid(0.93f, 0.93f, 0.93f, 1), top(1, 1, 1, 1);

  // Long faces and ends in two bands: a soft darkening towards the foot.
  auto upright = [&](vec3 a, vec3 b, const vec3& n, float ua, float ub) {
    const float ys[3] = {0.0f, foot, h};
    const vec4 cs[3] = {footShade, mid, top};
    for (int k = 0; k < 2; ++k) {
      const vec3 pa0(a.x, ys[k], a.z), pb0(b.x, ys[k], b.z), pb1(b.x, ys[k + 1], b.z), pa1(a.x, ys[k + 1], a.z);
      addQuadShaded(*m, {pa0, pb0, pb1, pa1}, n,
                    {vec2(ua, ys[k]), vec2(ub, ys[k]), vec2(ub, ys[k + 1]), vec2(ua, ys[k + 1])},
                    {cs[k], cs[k], cs[k + 1], cs[k + 1]});
    }
  };
  upright(vec3(x0, 0, z0), vec3(x1, 0, z0), vec3(0, 0, -1), x0 + 0.5f, x1 + 0.5f);
  upright(vec3(x1, 0, z1), vec3(x0, 0, z1), vec3(0, 0, 1), 0.5f - x1, 0.5f - x0);
  upright(vec3(x0, 0, z1), vec3(x0, 0, z0), vec3(-1, 0, 0), z1, z0);
  upright(vec3(x1, 0, z0), vec3(x1, 0, z1), vec3(1, 0, 0), z0, z1);
  const vec2 t(0.5f, kTopStripV);
  addQuad(*m, {vec3(x0, h, z0), vec3(x1, h, z0), vec3(x1, h, z1), vec3(x0, h, z1)}, vec3(0, 1, 0), {t, t, t, t}, top);
  return m;
}

std::shared_ptr<Mesh> buildStartMarker() {
  auto m = std::make_shared<Mesh>();
  const vec4 green = rgb(0x38, 0xD2, 0x7A), white(1, 1, 1, 1);
  const float r = 0.38f, h = 0.05f;
  addFlatRing(*m, h, 0.0f, r, 32, green);
  addCylinderSide(*m, 0.0f, h, r, 32, rgb(0x38, 0xD2, 0x7A, 0.8f));
  // Arrow pointing east (+x), into the maze.
  const float y = h + 0.004f;
  addQuad(*m, {vec3(-0.24f, y, -0.065f), vec3(0.02f, y, -0.065f), vec3(0.02f, y, 0.065f), vec3(-0.24f, y, 0.065f)},
          vec3(0, 1, 0), {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)}, white);
  addTriangle(*m, vec3(0.02f, y, -0.17f), vec3(0.27f, y, 0.0f), vec3(0.02f, y, 0.17f), vec3(0, 1, 0), white);
  return m;
}

std::shared_ptr<Mesh> buildEndMarker() {
  auto m = std::make_shared<Mesh>();
  // White and a darker shade: the material carries the palette's exit colour.
  const vec4 gold(1, 1, 1, 1), outline(0.9f, 0.8f, 0.55f, 1);
  const float post = 0.1f, span = 0.4f, height = 1.0f, bar = 0.12f;
  addSolidBox(*m, vec3(-post / 2, 0, -span - post / 2), vec3(post / 2, height, -span + post / 2), outline, gold);
  addSolidBox(*m, vec3(-post / 2, 0, span - post / 2), vec3(post / 2, height, span + post / 2), outline, gold);
  addSolidBox(*m, vec3(-0.07f, height, -span - 0.09f), vec3(0.07f, height + bar, span + 0.09f), gold, gold);
  // A small pennant on top, flying east, both sides drawn.
  const float y0 = height + bar;
  addSolidBox(*m, vec3(-0.015f, y0, -0.015f), vec3(0.015f, y0 + 0.34f, 0.015f), outline, outline);
  const vec3 a(0.015f, y0 + 0.34f, 0), b(0.015f, y0 + 0.16f, 0), c(0.26f, y0 + 0.25f, 0);
  addTriangle(*m, a, b, c, vec3(0, 0, 1), gold);
  addTriangle(*m, a, b, c, vec3(0, 0, -1), gold);
  return m;
}

// The glowing floor tile of the exit cell, centred on the origin: a bright square inside
// a darker frame, just above the floor.
std::shared_ptr<Mesh> buildExitTile() {
  auto m = std::make_shared<Mesh>();
  const float y = 0.012f, outer = 0.44f, inner = 0.34f;
  const LookPalette& p = lookPalette();
  const vec4 frame(glm::clamp(p.exitOutline / glm::max(p.exit, vec3(0.01f)), vec3(0.0f), vec3(1.0f)), 1.0f);
  const vec4 core(1, 1, 1, 1);
  const std::array<vec2, 4> uv = {vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)};
  addQuad(*m, {vec3(-outer, y, -outer), vec3(outer, y, -outer), vec3(outer, y, outer), vec3(-outer, y, outer)},
          vec3(0, 1, 0), uv, frame);
  const float yc = y + 0.002f;
  addQuad(*m, {vec3(-inner, yc, -inner), vec3(inner, yc, -inner), vec3(inner, yc, inner), vec3(-inner, yc, inner)},
          vec3(0, 1, 0), uv, core);
  return m;
}

// A soft column of light standing on the origin: strongest at its foot, fading upwards,
// with a cap so it reads as a bright disc from straight above.
std::shared_ptr<Mesh> buildExitBeacon() {
  auto m = std::make_shared<Mesh>();
  const int segments = 16;
  const float radius = 0.36f;
  const float ys[4] = {0.0f, 1.2f, 2.6f, 3.6f};
  const float alphas[4] = {0.9f, 0.7f, 0.35f, 0.0f};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < segments; ++i) {
      const float a0 = 2.0f * kPi * static_cast<float>(i) / segments;
      const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / segments;
      const vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
      const vec4 lo(1, 1, 1, alphas[k]), hi(1, 1, 1, alphas[k + 1]);
      addQuadShaded(*m,
                    {d0 * radius + vec3(0, ys[k], 0), d1 * radius + vec3(0, ys[k], 0), d1 * radius + vec3(0, ys[k + 1], 0),
                     d0 * radius + vec3(0, ys[k + 1], 0)},
                    glm::normalize(d0 + d1), {vec2(0), vec2(0), vec2(0), vec2(0)}, {lo, lo, hi, hi});
    }
  addFlatRing(*m, ys[1], 0.0f, radius, segments, vec4(1, 1, 1, 0.6f));
  return m;
}

// Hint chevron pointing north (+z), lying just above the floor: a dark outline first, the
// bright shape over it (its material draws without depth test, in index order). The
// material carries the hint colour; the outline's vertex colour turns it into the
// palette's outline colour.
std::shared_ptr<Mesh> buildHintMarker() {
  auto m = std::make_shared<Mesh>();
  const LookPalette& p = lookPalette();
  const vec4 outline(glm::clamp(p.hintOutline / glm::max(p.hint, vec3(0.01f)), vec3(0.0f), vec3(1.0f)), 1.0f);
  auto chevron = [&](float grow, float y, const vec4& c) {
    // Two slanted bars meeting at the tip.
    const float tip = 0.25f + grow, back = -0.17f - grow * 0.4f, half = 0.3f + grow, thick = 0.16f + grow * 2.0f;
    const vec3 t0(0, y, tip), t1(0, y, tip - thick);
    const vec3 l0(-half, y, back), l1(-half, y, back - thick);
    const vec3 r0(half, y, back), r1(half, y, back - thick);
    const std::array<vec2, 4> uv = {vec2(0), vec2(0), vec2(0), vec2(0)};
    addQuad(*m, {l1, t1, t0, l0}, vec3(0, 1, 0), uv, c);
    addQuad(*m, {t1, r1, r0, t0}, vec3(0, 1, 0), uv, c);
  };
  chevron(0.045f, 0.03f, outline);
  chevron(0.0f, 0.032f, vec4(1));
  return m;
}

// ---------------------------------------------------------------- texture helpers

std::uint32_t hash2(int a, int b, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8DA6B343u ^ static_cast<std::uint32_t>(b) * 0xD8163841u ^
                    seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}
float hash01(int a, int b, std::uint32_t seed) { return static_cast<float>(hash2(a, b, seed) & 0xFFFF) / 65535.0f; }

// Perlin noise that tiles over the texture: frequency (a power of two) periods per side.
float tiledNoise(float u, float v, int frequency, int seed) {
  return stb_perlin_noise3_seed(u * static_cast<float>(frequency), v * static_cast<float>(frequency),
                                static_cast<float>(seed) * 0.37f, frequency, frequency, 0, seed);
}
float tiledFbm(float u, float v, int frequency, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves && frequency <= 256; ++i, frequency *= 2, amp *= 0.5f) {
    sum += amp * tiledNoise(u, v, frequency, seed + i);
    norm += amp;
  }
  return norm > 0 ? sum / norm : 0.0f;
}

vec3 mix3(const vec3& a, const vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::shared_ptr<Texture> paint(const std::function<vec3(float u, float v)>& f) {
  auto t = Texture::make(kTextureSize, kTextureSize);
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kTextureSize;
      const float v = (static_cast<float>(y) + 0.5f) / kTextureSize;
      const vec3 c = glm::clamp(f(u, v), vec3(0.0f), vec3(1.0f));
      t->set(x, y, static_cast<std::uint8_t>(c.r * 255.0f + 0.5f), static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
             static_cast<std::uint8_t>(c.b * 255.0f + 0.5f));
    }
  return t;
}

// Distance from (fx, fy) in a unit cell to the cell's border.
float borderDistance(float fx, float fy) { return std::min(std::min(fx, 1.0f - fx), std::min(fy, 1.0f - fy)); }

struct Brick {
  int column, row;
  float fx, fy;  // position inside the brick, 0..1
};
// Rows of `columns` bricks, every other row shifted by half a brick; tiles when rows is even.
Brick brickAt(float u, float v, int columns, int rows) {
  const float ry = v * static_cast<float>(rows);
  const int row = static_cast<int>(std::floor(ry));
  float rx = u * static_cast<float>(columns) + ((row & 1) ? 0.5f : 0.0f);
  int column = static_cast<int>(std::floor(rx));
  const float fx = rx - static_cast<float>(column);
  column = ((column % columns) + columns) % columns;
  return Brick{column, row, fx, ry - static_cast<float>(row)};
}


// ---------------------------------------------------------------- level textures
// Floors span kFloorCells x kFloorCells cells per texture (world coordinates), with
// patterns that do not line up with the cells: nothing on the floor reads as a wall.

vec3 stoneFloor(float u, float v, const MaterialColours& c) {
  const Brick b = brickAt(u, v, 5, 6);
  const float wobble = 0.02f * tiledNoise(u, v, 16, 3);
  const float d = borderDistance(b.fx, b.fy) + wobble;
  const float grain = 0.1f * tiledFbm(u, v, 32, 3, 5);
  vec3 stone = mix3(c.floor, c.floorAccent, hash01(b.column, b.row, 11)) * (1.0f + grain);
  stone *= 0.88f + 0.12f * std::clamp(d / 0.08f, 0.0f, 1.0f);  // rounded edges
  return d < 0.03f ? c.floor * 0.8f : stone;
}

vec3 stoneWall(float u, float v, const MaterialColours& c) {
  const int columns = 2, rows = 4;
  const Brick b = brickAt(u, v, columns, rows);
  // Joint widths in texels, so the vertical and horizontal joints match.
  const float dx = std::min(b.fx, 1.0f - b.fx) * kTextureSize / columns;
  const float dy = std::min(b.fy, 1.0f - b.fy) * kTextureSize / rows;
  const float tint = 0.88f + 0.2f * hash01(b.column, b.row, 23);
  const float grain = 0.07f * tiledFbm(u, v, 32, 3, 7);
  const vec3 brick = c.wall * (tint + grain) * (0.85f + 0.15f * std::clamp(std::min(dx, dy) / 8.0f, 0.0f, 1.0f));
  const vec3 mortar = c.wall * 0.7f * (1.0f + grain);
  return std::min(dx, dy) < 3.0f ? mortar : brick;
}

vec3 meadowFloor(float u, float v, const MaterialColours& c) {
  const float broad = tiledFbm(u, v, 4, 3, 31);
  const float blades = tiledNoise(u, v, 64, 37) * 0.5f + tiledNoise(u, v, 128, 41) * 0.5f;
  return mix3(c.floor * (1.0f + 0.15f * broad), c.floorAccent, blades * 1.4f);
}

vec3 meadowWall(float u, float v, const MaterialColours& c) {
  const float leaves = tiledFbm(u, v, 16, 4, 51);
  const float clusters = tiledNoise(u, v, 32, 53);
  vec3 col = c.wall * (0.75f + 0.3f * leaves);
  if (clusters > 0.25f) col = mix3(col, c.wall * 1.3f, (clusters - 0.25f) * 2.5f);
  if (clusters < -0.35f) col *= 0.78f;
  return col;
}

vec3 woodFloor(float u, float v, const MaterialColours& c) {
  const int planks = 10;
  const float pv = v * static_cast<float>(planks);
  const int plank = static_cast<int>(std::floor(pv));
  const float fy = pv - static_cast<float>(plank);
  // Board ends staggered per plank, two boards per texture width.
  const float offset = hash01(plank, 0, 61);
  const float pu = u * 2.0f + offset;
  const float fx = pu - std::floor(pu);
  const float grain = tiledNoise(u, v, 8, 71) * 0.5f + tiledNoise(u, v, 64, 73) * 0.25f;
  const float rings = 0.5f + 0.5f * std::sin((v * 64.0f + 6.0f * grain) * kPi);
  const vec3 board = mix3(c.floor, c.floorAccent, hash01(plank, 1, 67) * 0.7f + 0.3f * rings);
  const bool seam = fy < 0.06f || fx < 0.01f;
  return seam ? c.floor * 0.7f : board;
}

vec3 woodWall(float u, float v, const MaterialColours& c) {
  const int boards = 4;
  const float pv = v * static_cast<float>(boards);
  const int board = static_cast<int>(std::floor(pv));
  const float fy = pv - static_cast<float>(board);
  const float tint = 0.9f + 0.16f * hash01(board, 2, 83);
  const float grain = tiledNoise(u, v, 4, 89) * 0.6f + tiledNoise(u, v, 32, 97) * 0.3f;
  const float streak = 0.5f + 0.5f * std::sin((v * 96.0f + 5.0f * grain) * kPi);
  const vec3 col = c.wall * (tint + 0.08f * streak);
  return (fy < 0.03f) ? c.wall * 0.74f : col;
}

vec3 iceFloor(float u, float v, const MaterialColours& c) {
  const float broad = tiledFbm(u, v, 4, 3, 101);
  vec3 col = mix3(c.floor, c.floorAccent, 0.35f + 0.6f * broad);
  // Cracks along the zero lines of two noises, with a faint bright rim beside them.
  const float n1 = std::fabs(tiledNoise(u, v, 8, 103) + 0.15f * tiledNoise(u, v, 32, 107));
  const float n2 = std::fabs(tiledNoise(u, v, 16, 109));
  if (n1 < 0.02f) col = c.floor * 0.7f;
  else if (n2 < 0.012f) col = mix3(col, c.floor * 0.75f, 0.7f);
  else if (n1 < 0.045f) col = mix3(col, c.floorAccent * 1.3f, 0.6f);
  return col;
}

vec3 iceWall(float u, float v, const MaterialColours& c) {
  // Bluer towards the foot, frosted streaks upwards: reads as thick, clear ice.
  const float streaks = tiledNoise(u, v * 0.25f, 16, 113) * 0.5f + tiledFbm(u, v, 32, 2, 127) * 0.5f;
  const float height = std::clamp(v / 0.8f, 0.0f, 1.0f);
  const vec3 col = mix3(c.wall * 0.85f, mix3(c.wall, vec3(1.0f), 0.6f), height);
  return col * (1.0f + 0.07f * streaks);
}

using Painter = vec3 (*)(float, float, const MaterialColours&);
constexpr Painter kFloorPainters[kMaterialCount] = {stoneFloor, meadowFloor, woodFloor, iceFloor};
constexpr Painter kWallPainters[kMaterialCount] = {stoneWall, meadowWall, woodWall, iceWall};
const char* const kNames[kMaterialCount] = {"Stone", "Meadow", "Wood", "Ice"};

int clampIndex(int index) { return ((index % kMaterialCount) + kMaterialCount) % kMaterialCount; }

// ---------------------------------------------------------------- materials

std::shared_ptr<Material> makeMaterial(const std::string& name, std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->texture = std::move(texture);
  return m;
}

template <class F>
std::shared_ptr<Mesh> cachedMesh(F build, std::shared_ptr<Mesh>& slot) {
  if (!slot) slot = build();
  return slot;
}

}  // namespace

int levelMaterialIndex(int level) { return clampIndex(level); }

std::shared_ptr<Texture> makeFloorTexture(int index) {
  const int i = clampIndex(index);
  const MaterialColours c = lookPalette().materials[static_cast<std::size_t>(i)];
  return paint([&](float u, float v) { return kFloorPainters[i](u, v, c); });
}

std::shared_ptr<Texture> makeWallTexture(int index) {
  const int i = clampIndex(index);
  const MaterialColours c = lookPalette().materials[static_cast<std::size_t>(i)];
  auto t = paint([&](float u, float v) { return kWallPainters[i](u, v, c); });
  const vec3 top = glm::clamp(c.wallTop, vec3(0.0f), vec3(1.0f));
  for (int y = kTextureSize - kTopStripRows; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x)
      t->set(x, y, static_cast<std::uint8_t>(top.r * 255.0f), static_cast<std::uint8_t>(top.g * 255.0f),
             static_cast<std::uint8_t>(top.b * 255.0f));
  return t;
}

namespace {

constexpr float kFloorCells = 3.0f;  // cells across one floor texture

// Everything painted or coloured from the palette, brought up to date.
void refreshFromPalette();

void registerRefresh() {
  static bool done = false;
  if (!done) onLookPaletteChange(refreshFromPalette);
  done = true;
}

std::array<std::shared_ptr<Material>, kMaterialCount>& floorArray() {
  static std::array<std::shared_ptr<Material>, kMaterialCount> materials;
  return materials;
}
std::array<std::shared_ptr<Material>, kMaterialCount>& wallArray() {
  static std::array<std::shared_ptr<Material>, kMaterialCount> materials;
  return materials;
}
std::shared_ptr<Mesh>& hintMeshSlot() {
  static std::shared_ptr<Mesh> m;
  return m;
}
std::shared_ptr<Mesh>& exitTileSlot() {
  static std::shared_ptr<Mesh> m;
  return m;
}

template <class F>
std::shared_ptr<Material> cachedMaterial(std::shared_ptr<Material>& slot, F make) {
  if (!slot) {
    slot = std::make_shared<Material>();
    make(*slot);
    registerRefresh();
  }
  return slot;
}
std::shared_ptr<Material>& endMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}
std::shared_ptr<Material>& exitTileMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}
std::shared_ptr<Material>& exitBeaconMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}
std::shared_ptr<Material>& hintMaterialSlot() {
  static std::shared_ptr<Material> m;
  return m;
}

void refreshFromPalette() {
  const LookPalette& p = lookPalette();
  for (int i = 0; i < kMaterialCount; ++i) {
    if (floorArray()[i]) floorArray()[i]->texture = makeFloorTexture(i);
    if (wallArray()[i]) wallArray()[i]->texture = makeWallTexture(i);
  }
  if (auto& m = endMaterialSlot()) m->color = vec4(p.exit, 1);
  if (auto& m = exitTileMaterialSlot()) m->color = vec4(p.exit, 1);
  if (auto& m = exitBeaconMaterialSlot()) m->color = vec4(p.exit, 1);
  if (auto& m = hintMaterialSlot()) m->color = vec4(p.hint, 1);
  if (auto& m = hintMeshSlot()) {
    *m = *buildHintMarker();
    m->touch();
  }
  if (auto& m = exitTileSlot()) {
    *m = *buildExitTile();
    m->touch();
  }
}

}  // namespace

std::array<std::shared_ptr<Material>, kMaterialCount> floorMaterials() {
  auto& materials = floorArray();
  if (!materials[0]) {
    for (int i = 0; i < kMaterialCount; ++i) {
      materials[i] = makeMaterial(std::string(kNames[i]) + " Floor", paintedFloorTexture(i));
      materials[i]->worldUvScale = 1.0f / kFloorCells;
    }
    registerRefresh();
  }
  return materials;
}

std::array<std::shared_ptr<Material>, kMaterialCount> wallMaterials() {
  auto& materials = wallArray();
  if (!materials[0]) {
    for (int i = 0; i < kMaterialCount; ++i)
      materials[i] = makeMaterial(std::string(kNames[i]) + " Wall", paintedWallTexture(i));
    materials[3]->emissive = glm::vec3(0.04f, 0.05f, 0.07f);  // ice glows faintly
    registerRefresh();
  }
  return materials;
}

std::shared_ptr<std::shared_ptr<Material>> floorSlot() {
  static auto slot = std::make_shared<std::shared_ptr<Material>>(floorMaterials()[0]);
  return slot;
}

std::shared_ptr<std::shared_ptr<Material>> wallSlot() {
  static auto slot = std::make_shared<std::shared_ptr<Material>>(wallMaterials()[0]);
  return slot;
}

std::shared_ptr<Mesh> floorTileMesh() {
  static std::shared_ptr<Mesh> m;
  return cachedMesh(buildFloorTile, m);
}
std::shared_ptr<Mesh> wallMesh() {
  static std::shared_ptr<Mesh> m;
  return cachedMesh(buildWall, m);
}
std::shared_ptr<Mesh> startMarkerMesh() {
  static std::shared_ptr<Mesh> m;
  return cachedMesh(buildStartMarker, m);
}
std::shared_ptr<Mesh> endMarkerMesh() {
  static std::shared_ptr<Mesh> m;
  return cachedMesh(buildEndMarker, m);
}
std::shared_ptr<Mesh> exitTileMesh() { return cachedMesh(buildExitTile, exitTileSlot()); }
std::shared_ptr<Mesh> exitBeaconMesh() {
  static std::shared_ptr<Mesh> m;
  return cachedMesh(buildExitBeacon, m);
}
std::shared_ptr<Mesh> hintMarkerMesh() { return cachedMesh(buildHintMarker, hintMeshSlot()); }

std::shared_ptr<Material> startMarkerMaterial() {
  static std::shared_ptr<Material> m;
  if (!m) {
    m = std::make_shared<Material>();
    m->name = "Start Marker";
    m->emissive = glm::vec3(0.05f, 0.12f, 0.07f);
  }
  return m;
}

std::shared_ptr<Material> endMarkerMaterial() {
  return cachedMaterial(endMaterialSlot(), [](Material& m) {
    m.name = "End Marker";
    m.color = vec4(lookPalette().exit, 1);
    m.emissive = glm::vec3(0.15f, 0.11f, 0.02f);
  });
}

std::shared_ptr<Material> exitTileMaterial() {
  return cachedMaterial(exitTileMaterialSlot(), [](Material& m) {
    m.name = "Exit Tile";
    m.color = vec4(lookPalette().exit, 1);
    m.unlit = true;
  });
}

std::shared_ptr<Material> exitBeaconMaterial() {
  return cachedMaterial(exitBeaconMaterialSlot(), [](Material& m) {
    m.name = "Exit Beacon";
    m.color = vec4(lookPalette().exit, 1);
    m.unlit = true;
    m.transparent = true;
  });
}

std::shared_ptr<Material> hintMarkerMaterial() {
  return cachedMaterial(hintMaterialSlot(), [](Material& m) {
    m.name = "Hint Marker";
    m.color = vec4(lookPalette().hint, 1);
    m.unlit = true;
    // Over the floor and the walls alike: a wall in front never hides the way.
    m.queue = maze_look::kOverlayQueue;
    m.depthTest = false;
  });
}
