#include "assets/high_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/maze_assets.h"

namespace {

std::uint8_t byte(float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The wall mesh takes its top face from the texture's top rows (as the level walls do).
constexpr int kTopRows = 8;

std::shared_ptr<eng::Texture> fill(glm::vec3 body, glm::vec3 top, int topRows) {
  const int n = maze_look::kTextureSize;
  auto t = eng::Texture::make(n, n);
  for (int y = 0; y < n; ++y) {
    const glm::vec3 c = y >= n - topRows ? top : body;
    for (int x = 0; x < n; ++x) t->set(x, y, byte(c.r), byte(c.g), byte(c.b));
  }
  return t;
}

}  // namespace

float relativeLuminance(glm::vec3 srgb) {
  auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(srgb.r) + 0.7152f * lin(srgb.g) + 0.0722f * lin(srgb.b);
}

float contrastRatio(glm::vec3 a, glm::vec3 b) {
  float la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::shared_ptr<eng::Texture> makeHighContrastFloorTexture() {
  return fill(high_contrast::kFloor, high_contrast::kFloor, 0);
}

std::shared_ptr<eng::Texture> makeHighContrastWallTexture() {
  return fill(high_contrast::kWall, high_contrast::kWallTop, kTopRows);
}

std::shared_ptr<eng::Material> highContrastFloorMaterial() {
  static std::shared_ptr<eng::Material> m;
  if (!m) {
    m = std::make_shared<eng::Material>();
    m->name = "High Contrast Floor";
    m->texture = makeHighContrastFloorTexture();
  }
  return m;
}

std::shared_ptr<eng::Material> highContrastWallMaterial() {
  static std::shared_ptr<eng::Material> m;
  if (!m) {
    m = std::make_shared<eng::Material>();
    m->name = "High Contrast Wall";
    m->texture = makeHighContrastWallTexture();
    m->emissive = glm::vec3(high_contrast::kWallGlow);
  }
  return m;
}
