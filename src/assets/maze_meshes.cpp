// Sections: meshes | palette refresh | getters
#include "assets/maze_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "assets/look_palette.h"
#include "assets/maze_look.h"
#include "assets/mesh_building.h"
#include "engine/context_slots.h"

namespace corridors {

namespace {

using eng::Mesh;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using namespace maze_look;
using namespace mesh_build;

constexpr float kPi = glm::pi<float>();

vec4 rgb(int r, int g, int b, float scale = 1.0f) {
  return vec4(r / 255.0f * scale, g / 255.0f * scale, b / 255.0f * scale, 1.0f);
}

// ---------------------------------------------------------------- meshes

// A floor top from (x0, z0) to (x1, z1); its uv counts cells, as a tile's runs 0..1.
void addFloorTop(Mesh& m, float x0, float z0, float x1, float z1) {
  addQuad(m, {vec3(x0, 0, z0), vec3(x1, 0, z0), vec3(x1, 0, z1), vec3(x0, 0, z1)}, vec3(0, 1, 0),
          {vec2(0, 0), vec2(x1 - x0, 0), vec2(x1 - x0, z1 - z0), vec2(0, z1 - z0)}, vec4(1));
}

// Side k of the tile centred at c: 0 faces -z, 1 +z, 2 -x, 3 +x.
void addFloorSide(Mesh& m, vec2 c, int k) {
  const float b = -kFloorThickness;
  const vec4 side(0.62f, 0.62f, 0.62f, 1);
  const std::array<vec2, 4> uv = {vec2(0, 0), vec2(1, 0), vec2(1, kFloorThickness), vec2(0, kFloorThickness)};
  const float x0 = c.x - 0.5f, x1 = c.x + 0.5f, z0 = c.y - 0.5f, z1 = c.y + 0.5f;
  switch (k) {
    case 0:
      addQuad(m, {vec3(x0, b, z0), vec3(x1, b, z0), vec3(x1, 0, z0), vec3(x0, 0, z0)}, vec3(0, 0, -1), uv, side);
      break;
    case 1:
      addQuad(m, {vec3(x0, b, z1), vec3(x1, b, z1), vec3(x1, 0, z1), vec3(x0, 0, z1)}, vec3(0, 0, 1), uv, side);
      break;
    case 2:
      addQuad(m, {vec3(x0, b, z0), vec3(x0, b, z1), vec3(x0, 0, z1), vec3(x0, 0, z0)}, vec3(-1, 0, 0), uv, side);
      break;
    default:
      addQuad(m, {vec3(x1, b, z0), vec3(x1, b, z1), vec3(x1, 0, z1), vec3(x1, 0, z0)}, vec3(1, 0, 0), uv, side);
      break;
  }
}

std::shared_ptr<Mesh> buildFloorTile() {
  auto m = std::make_shared<Mesh>();
  // One flat colour over the whole top: the floor material takes its texture from world
  // coordinates, so neighbouring tiles continue one texture and no seam marks a cell.
  addFloorTop(*m, -0.5f, -0.5f, 0.5f, 0.5f);
  // Sides, seen only along the maze's outer edge.
  for (int k = 0; k < 4; ++k) addFloorSide(*m, vec2(0), k);
  return m;
}

// A wall box along local x from x0 to x1 (a single wall: -0.56 to 0.55).
void addWallBox(Mesh& m, float x0, float x1) {
  // An interior wall gets one object from each of its two cells, in the same place. The
  // box is shifted a hair towards its own cell (and one end is a hair longer), so the
  // twin's faces never coincide with these and each cell shows its own wall face; the
  // tops coincide but are a flat colour, so their overlap cannot flicker.
  const float shift = 0.005f;
  const float z0 = 0.5f - kWallThickness * 0.5f - shift, z1 = 0.5f + kWallThickness * 0.5f - shift;
  const float h = kWallHeight, foot = 0.18f;
  const vec4 footShade(0.66f, 0.66f, 0.66f, 1), mid(0.93f, 0.93f, 0.93f, 1), top(1, 1, 1, 1);

  // Long faces and ends in two bands: a soft darkening towards the foot. The long faces'
  // u follows x, so walls in a row continue one texture whether drawn apart or as one.
  auto upright = [&](vec3 a, vec3 b, const vec3& n, float ua, float ub) {
    const float ys[3] = {0.0f, foot, h};
    const vec4 cs[3] = {footShade, mid, top};
    for (int k = 0; k < 2; ++k) {
      const vec3 pa0(a.x, ys[k], a.z), pb0(b.x, ys[k], b.z), pb1(b.x, ys[k + 1], b.z), pa1(a.x, ys[k + 1], a.z);
      addQuadShaded(m, {pa0, pb0, pb1, pa1}, n,
                    {vec2(ua, ys[k]), vec2(ub, ys[k]), vec2(ub, ys[k + 1]), vec2(ua, ys[k + 1])},
                    {cs[k], cs[k], cs[k + 1], cs[k + 1]});
    }
  };
  upright(vec3(x0, 0, z0), vec3(x1, 0, z0), vec3(0, 0, -1), x0 + 0.5f, x1 + 0.5f);
  upright(vec3(x1, 0, z1), vec3(x0, 0, z1), vec3(0, 0, 1), 0.5f - x1, 0.5f - x0);
  upright(vec3(x0, 0, z1), vec3(x0, 0, z0), vec3(-1, 0, 0), z1, z0);
  upright(vec3(x1, 0, z0), vec3(x1, 0, z1), vec3(1, 0, 0), z0, z1);
  const vec2 t(0.5f, kTopStripV);
  addQuad(m, {vec3(x0, h, z0), vec3(x1, h, z0), vec3(x1, h, z1), vec3(x0, h, z1)}, vec3(0, 1, 0), {t, t, t, t}, top);
}

std::shared_ptr<Mesh> buildWall() {
  auto m = std::make_shared<Mesh>();
  addWallBox(*m, kWallStart, kWallEnd);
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
                    {d0 * radius + vec3(0, ys[k], 0), d1 * radius + vec3(0, ys[k], 0),
                     d1 * radius + vec3(0, ys[k + 1], 0), d0 * radius + vec3(0, ys[k + 1], 0)},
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

// ---------------------------------------------------------------- palette refresh

// What this file made in the current context (a fresh one builds them again).
struct MeshCache {
  bool refreshRegistered = false;
  std::shared_ptr<Mesh> floorTile, wall, startMarker, endMarker, exitTile, exitBeacon, hint;
};
MeshCache& cache() { return eng::contextSlots().get<MeshCache>(); }

// The meshes coloured from the palette, remade in place (renderers keep their pointer).
void refreshFromPalette() {
  if (auto& m = cache().hint) {
    *m = *buildHintMarker();
    m->touch();
  }
  if (auto& m = cache().exitTile) {
    *m = *buildExitTile();
    m->touch();
  }
}

void registerRefresh() {
  MeshCache& c = cache();
  if (!c.refreshRegistered) onLookPaletteChange(refreshFromPalette);
  c.refreshRegistered = true;
}

template <class F>
std::shared_ptr<Mesh> cachedMesh(F build, std::shared_ptr<Mesh>& slot) {
  if (!slot) slot = build();
  return slot;
}

}  // namespace

// ---------------------------------------------------------------- getters

std::shared_ptr<Mesh> floorTileMesh() { return cachedMesh(buildFloorTile, cache().floorTile); }
std::shared_ptr<Mesh> floorSurfaceMesh(const std::vector<glm::vec2>& centres) {
  auto m = std::make_shared<Mesh>();
  // Tiles by doubled centre, exact for the half-unit grid cells stand on.
  auto key = [](vec2 c) { return std::make_pair(std::lround(c.x * 2.0f), std::lround(c.y * 2.0f)); };
  std::set<std::pair<long, long>> tiles;
  for (vec2 c : centres) tiles.insert(key(c));
  const vec2 step[4] = {vec2(0, -1), vec2(0, 1), vec2(-1, 0), vec2(1, 0)};
  for (vec2 c : centres)
    for (int k = 0; k < 4; ++k)
      if (!tiles.count(key(c + step[k]))) addFloorSide(*m, c, k);

  // Tops: runs along x in each row, then equal runs of neighbouring rows as one rectangle.
  struct Run {
    long z, x0, x1;  // doubled; x1 is the last tile's centre
  };
  std::vector<Run> runs;
  std::vector<std::pair<long, long>> byRow;
  byRow.reserve(tiles.size());
  for (const auto& [x, z] : tiles) byRow.emplace_back(z, x);
  std::sort(byRow.begin(), byRow.end());
  for (const auto& [z, x] : byRow)
    if (!runs.empty() && runs.back().z == z && runs.back().x1 + 2 == x)
      runs.back().x1 = x;
    else
      runs.push_back({z, x, x});
  std::vector<bool> used(runs.size(), false);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (used[i]) continue;
    long zLast = runs[i].z;
    for (std::size_t j = i + 1; j < runs.size() && runs[j].z <= zLast + 2; ++j)
      if (!used[j] && runs[j].z == zLast + 2 && runs[j].x0 == runs[i].x0 && runs[j].x1 == runs[i].x1) {
        used[j] = true;
        zLast = runs[j].z;
      }
    addFloorTop(*m, runs[i].x0 * 0.5f - 0.5f, runs[i].z * 0.5f - 0.5f, runs[i].x1 * 0.5f + 0.5f, zLast * 0.5f + 0.5f);
  }
  return m;
}

void appendWallRow(Mesh& m, float x0, float x1, const glm::mat4& transform) {
  Mesh row;
  addWallBox(row, x0, x1);
  m.append(row, transform);
}

std::shared_ptr<Mesh> wallMesh() { return cachedMesh(buildWall, cache().wall); }
std::shared_ptr<Mesh> startMarkerMesh() { return cachedMesh(buildStartMarker, cache().startMarker); }
std::shared_ptr<Mesh> endMarkerMesh() { return cachedMesh(buildEndMarker, cache().endMarker); }
std::shared_ptr<Mesh> exitTileMesh() {
  registerRefresh();
  return cachedMesh(buildExitTile, cache().exitTile);
}
std::shared_ptr<Mesh> exitBeaconMesh() { return cachedMesh(buildExitBeacon, cache().exitBeacon); }
std::shared_ptr<Mesh> hintMarkerMesh() {
  registerRefresh();
  return cachedMesh(buildHintMarker, cache().hint);
}

}  // namespace corridors
