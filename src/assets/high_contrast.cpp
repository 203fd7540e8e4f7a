#include "assets/high_contrast.h"

#include <algorithm>
#include <cstdint>

#include "assets/maze_assets.h"
#include "engine/context_slots.h"

namespace corridors {

namespace {

std::uint8_t byte(float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

glm::vec3 hex(unsigned rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 255u), static_cast<float>((rgb >> 8) & 255u),
                   static_cast<float>(rgb & 255u)) /
         255.0f;
}

// The wall mesh takes its top face from the texture's top rows (as the level walls do).
constexpr int kTopRows = 8;

// Straight into the pixels, a row's colour worked out once: the play scene makes these
// while it is built.
std::shared_ptr<eng::Texture> fill(glm::vec3 body, glm::vec3 top, int topRows) {
  const int n = maze_look::kTextureSize;
  auto t = eng::Texture::make(n, n);
  std::uint8_t* p = t->rgba.data();
  for (int y = 0; y < n && t->hasPixels(); ++y) {
    const glm::vec3 c = y >= n - topRows ? top : body;
    const std::uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), 255};
    for (int x = 0; x < n; ++x, p += 4) std::copy(px, px + 4, p);
  }
  return t;
}

MaterialColours surfaces() { return highContrastLookPalette().materials[0]; }

}  // namespace

LookPalette highContrastLookPalette() {
  LookPalette p = defaultLookPalette();
  p.locator = hex(0xFF80E6);  // a lighter magenta: the usual one is just under 7:1 on black
  p.locatorRim = hex(0xFFFFFF);
  p.exit = hex(0xFFC933);
  p.hint = hex(0x3DE0FF);
  for (MaterialColours& m : p.materials) m = {hex(0x0A0A0E), hex(0x0A0A0E), hex(0xE6E6E6), hex(0xFFFFFF)};
  return p;
}

std::shared_ptr<eng::Texture> makeHighContrastFloorTexture() {
  const MaterialColours c = surfaces();
  return fill(c.floor, c.floor, 0);
}

std::shared_ptr<eng::Texture> makeHighContrastWallTexture() {
  const MaterialColours c = surfaces();
  return fill(c.wall, c.wallTop, kTopRows);
}

namespace {
// What this file made in the current context (a fresh one makes them again).
struct HighContrastCache {
  std::shared_ptr<eng::Material> floor, wall;
};
HighContrastCache& cache() { return eng::contextSlots().get<HighContrastCache>(); }
}  // namespace

std::shared_ptr<eng::Material> highContrastFloorMaterial() {
  auto& m = cache().floor;
  if (!m) {
    m = std::make_shared<eng::Material>();
    m->name = "High Contrast Floor";
    m->queue = maze_look::kFloorQueue;
    m->texture = makeHighContrastFloorTexture();
  }
  return m;
}

std::shared_ptr<eng::Material> highContrastWallMaterial() {
  auto& m = cache().wall;
  if (!m) {
    m = std::make_shared<eng::Material>();
    m->name = "High Contrast Wall";
    m->texture = makeHighContrastWallTexture();
    m->emissive = glm::vec3(high_contrast::kWallGlow);
    m->queue = maze_look::kWallQueue;
  }
  return m;
}

}  // namespace corridors
