// Sections: texture helpers | level textures | the textures
#include "assets/level_textures.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "assets/look_palette.h"
#include "assets/maze_look.h"

namespace corridors {

namespace {

using eng::Texture;
using glm::vec3;
using namespace maze_look;

constexpr float kPi = glm::pi<float>();

// ---------------------------------------------------------------- texture helpers

std::uint32_t hash2(int a, int b, std::uint32_t seed) {
  // Multiplying as unsigned makes negative or large inputs wrap instead of overflowing. A
  // different multiplier per input keeps (a, b) and (b, a) apart, and the shifts then fold high
  // bits into the low ones that hash01 reads.
  std::uint32_t h =
      static_cast<std::uint32_t>(a) * 0x8DA6B343u ^ static_cast<std::uint32_t>(b) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}
// The low 16 bits over 65535 give 0 to 1 with both ends possible, so don't scale the result to an
// array index without a clamp.
float hash01(int a, int b, std::uint32_t seed) { return static_cast<float>(hash2(a, b, seed) & 0xFFFF) / 65535.0f; }

// Perlin noise that tiles over the texture: frequency (a power of two) periods per side.
float tiledNoise(float u, float v, int frequency, int seed) {
  // The wrap arguments equal the frequency, so the lattice at u = 1 is the one at u = 0 and the
  // edges join. stb_perlin wraps correctly for powers of two up to 256.
  return stb_perlin_noise3_seed(u * static_cast<float>(frequency), v * static_cast<float>(frequency),
                                static_cast<float>(seed) * 0.37f, frequency, frequency, 0, seed);
}
float tiledFbm(float u, float v, int frequency, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  // Doubling keeps the frequency a power of two, and the loop stops above 256, where the noise
  // could no longer wrap. From 32 with three octaves it adds 32, 64 and 128 at weights 0.5, 0.25
  // and 0.125.
  for (int i = 0; i < octaves && frequency <= 256; ++i, frequency *= 2, amp *= 0.5f) {
    sum += amp * tiledNoise(u, v, frequency, seed + i);
    norm += amp;
  }
  // Dividing by the summed weights (0.875 for three octaves) keeps the range of a single noise
  // however many octaves ran; with none it returns 0.
  return norm > 0 ? sum / norm : 0.0f;
}

// The clamp on t lets the painters pass raw noise: a negative amount simply leaves a.
vec3 mix3(const vec3& a, const vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::shared_ptr<Texture> paint(const std::function<vec3(float u, float v)>& f) {
  auto t = Texture::make(kTextureSize, kTextureSize);
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) {
      // Sampling at texel centres keeps u and v strictly between 0 and 1, so floor(v * rows) stays
      // below rows.
      const float u = (static_cast<float>(x) + 0.5f) / kTextureSize;
      const float v = (static_cast<float>(y) + 0.5f) / kTextureSize;
      // Painters may overshoot, as with c.wall * 1.3f, and a float beyond 255 must not reach the
      // cast to a byte.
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
  // Shifted rows run past the last column, so the index wraps and both halves of the edge brick
  // share one hash. With 5 columns and 6 rows, u = 0.95, v = 0.25 gives row 1, rx = 5.25, column 0
  // and fx = 0.25; u = 0.05 in that row is also column 0, at fx = 0.75.
  column = ((column % columns) + columns) % columns;
  return Brick{column, row, fx, ry - static_cast<float>(row)};
}

// ---------------------------------------------------------------- level textures
// Floors span kFloorCells x kFloorCells cells per texture (world coordinates), with
// patterns that do not line up with the cells: nothing on the floor reads as a wall.

vec3 stoneFloor(float u, float v, const MaterialColours& c) {
  const Brick b = brickAt(u, v, 5, 6);
  const float wobble = 0.02f * tiledNoise(u, v, 16, 3);
  // The noise moves the distance by about 0.02 of a stone, which makes the joints uneven. The edge
  // shading and the joint test below both use this d, so they stay in step.
  const float d = borderDistance(b.fx, b.fy) + wobble;
  const float grain = 0.1f * tiledFbm(u, v, 32, 3, 5);
  vec3 stone = mix3(c.floor, c.floorAccent, hash01(b.column, b.row, 11)) * (1.0f + grain);
  // The shade rises from the joint to full at d = 0.08; d = 0.04 gives 0.88 + 0.12 * 0.5 = 0.94.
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
  // Bricks darken towards their edges over 8 texels: 4 texels in, the factor is 0.925. Mortar
  // covers the outer 3 texels of a brick, so a joint between two is 6 wide.
  const vec3 brick = c.wall * (tint + grain) * (0.85f + 0.15f * std::clamp(std::min(dx, dy) / 8.0f, 0.0f, 1.0f));
  const vec3 mortar = c.wall * 0.7f * (1.0f + grain);
  return std::min(dx, dy) < 3.0f ? mortar : brick;
}

vec3 meadowFloor(float u, float v, const MaterialColours& c) {
  const float broad = tiledFbm(u, v, 4, 3, 31);
  const float blades = tiledNoise(u, v, 64, 37) * 0.5f + tiledNoise(u, v, 128, 41) * 0.5f;
  // Where blades is negative, mix3 clamps and the ground colour stays; 0.5 blends 0.7 of the way
  // to the accent.
  return mix3(c.floor * (1.0f + 0.15f * broad), c.floorAccent, blades * 1.4f);
}

vec3 meadowWall(float u, float v, const MaterialColours& c) {
  const float leaves = tiledFbm(u, v, 16, 4, 51);
  const float clusters = tiledNoise(u, v, 32, 53);
  vec3 col = c.wall * (0.75f + 0.3f * leaves);
  // The blend starts from zero at the threshold, so light clusters have no hard outline: 0.45
  // mixes in half. The dark gaps below are a plain step.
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
  // Two whole boards fit across the width, so u = 1 lands at the same place in a board as u = 0
  // whatever the offset, and the texture tiles sideways.
  const float pu = u * 2.0f + offset;
  const float fx = pu - std::floor(pu);
  const float grain = tiledNoise(u, v, 8, 71) * 0.5f + tiledNoise(u, v, 64, 73) * 0.25f;
  // The sine runs 32 full cycles over v, a whole number, so the lines meet at the top and bottom
  // edges; the grain bends them.
  const float rings = 0.5f + 0.5f * std::sin((v * 64.0f + 6.0f * grain) * kPi);
  // The weights 0.7 and 0.3 sum to 1, so the mix spans floor to accent without being cut off. The
  // hash takes the plank alone, so boards in one plank share a tint.
  const vec3 board = mix3(c.floor, c.floorAccent, hash01(plank, 1, 67) * 0.7f + 0.3f * rings);
  // The limits are fractions of different lengths: 0.06 of a tenth of the texture and 0.01 of half
  // of it, 0.006 and 0.005 of a side, so seams look nearly equal in width.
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
  // The seam is 0.03 of a quarter of the height. Boards here run the full width, with no end
  // joints.
  return (fy < 0.03f) ? c.wall * 0.74f : col;
}

vec3 iceFloor(float u, float v, const MaterialColours& c) {
  const float broad = tiledFbm(u, v, 4, 3, 101);
  vec3 col = mix3(c.floor, c.floorAccent, 0.35f + 0.6f * broad);
  // Cracks along the zero lines of two noises, with a faint bright rim beside them.
  const float n1 = std::fabs(tiledNoise(u, v, 8, 103) + 0.15f * tiledNoise(u, v, 32, 107));
  const float n2 = std::fabs(tiledNoise(u, v, 16, 109));
  // The order matters: the deep crack is tested first, so the rim case sees n1 from 0.02 to 0.045,
  // and a fine crack crossing that rim stays visible.
  if (n1 < 0.02f)
    col = c.floor * 0.7f;
  else if (n2 < 0.012f)
    col = mix3(col, c.floor * 0.75f, 0.7f);
  else if (n1 < 0.045f)
    col = mix3(col, c.floorAccent * 1.3f, 0.6f);
  return col;
}

vec3 iceWall(float u, float v, const MaterialColours& c) {
  // Bluer towards the foot, frosted streaks upwards: reads as thick, clear ice.
  const float streaks = tiledNoise(u, v * 0.25f, 16, 113) * 0.5f + tiledFbm(u, v, 32, 2, 127) * 0.5f;
  // Frost grows with v up to 0.8 and is full above it; v = 0.4 is halfway.
  const float height = std::clamp(v / 0.8f, 0.0f, 1.0f);
  const vec3 col = mix3(c.wall * 0.85f, mix3(c.wall, vec3(1.0f), 0.6f), height);
  return col * (1.0f + 0.07f * streaks);
}

using Painter = vec3 (*)(float, float, const MaterialColours&);
// Both painter tables and kNames share one index, so a new or moved material must change in all
// three, and in the palette's materials.
constexpr Painter kFloorPainters[kMaterialCount] = {stoneFloor, meadowFloor, woodFloor, iceFloor};
constexpr Painter kWallPainters[kMaterialCount] = {stoneWall, meadowWall, woodWall, iceWall};
const char* const kNames[kMaterialCount] = {"Stone", "Meadow", "Wood", "Ice"};
// Wraps rather than clamps; adding the count after the first remainder handles negatives. With
// four materials, 6 gives 2 and -1 gives 3.
int clampIndex(int index) { return ((index % kMaterialCount) + kMaterialCount) % kMaterialCount; }

}  // namespace

// ---------------------------------------------------------------- the textures

int levelMaterialIndex(int level) { return clampIndex(level); }

const char* levelMaterialName(int index) { return kNames[clampIndex(index)]; }

std::shared_ptr<Texture> makeFloorTexture(int index) { return makeFloorTexture(index, lookPalette()); }
std::shared_ptr<Texture> makeWallTexture(int index) { return makeWallTexture(index, lookPalette()); }

std::shared_ptr<Texture> makeFloorTexture(int index, const LookPalette& palette) {
  const int i = clampIndex(index);
  const MaterialColours c = palette.materials[static_cast<std::size_t>(i)];
  // Capturing by reference is fine because paint calls the function and drops it before returning,
  // while i and c still exist.
  return paint([&](float u, float v) { return kFloorPainters[i](u, v, c); });
}

std::shared_ptr<Texture> makeWallTexture(int index, const LookPalette& palette) {
  const int i = clampIndex(index);
  const MaterialColours c = palette.materials[static_cast<std::size_t>(i)];
  auto t = paint([&](float u, float v) { return kWallPainters[i](u, v, c); });
  const vec3 top = glm::clamp(c.wallTop, vec3(0.0f), vec3(1.0f));
  // Painted last, over the pattern in the highest rows, because the wall mesh takes its top face
  // from them; the plain colour keeps bricks or boards off it.
  for (int y = kTextureSize - kTopStripRows; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x)
      t->set(x, y, static_cast<std::uint8_t>(top.r * 255.0f), static_cast<std::uint8_t>(top.g * 255.0f),
             static_cast<std::uint8_t>(top.b * 255.0f));
  return t;
}

}  // namespace corridors
