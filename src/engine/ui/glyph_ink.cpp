#include "engine/ui/glyph_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {
constexpr int kLevelStep = 8;
// The text shader's rim: nothing shows at a distance at or below kRim - w, where
// w = max(0.7 fwidth(d), 1 / 255).
constexpr float kRim = 0.42f;
}  // namespace

GlyphInk findGlyphInk(const Texture& atlas, glm::vec2 uvMin, glm::vec2 uvMax) {
  GlyphInk ink;
  if (!atlas.hasPixels() || atlas.width <= 0 || atlas.height <= 0) return ink;
  // Cells start and end on whole texels.
  const auto texel = [](float uv, int size) { return static_cast<int>(uv * static_cast<float>(size) + 0.5f); };
  const int x0 = texel(uvMin.x, atlas.width), y0 = texel(uvMin.y, atlas.height);
  const int w = texel(uvMax.x, atlas.width) - x0, h = texel(uvMax.y, atlas.height) - y0;
  if (w <= 0 || h <= 0 || w > 255 || h > 255 || x0 < 0 || y0 < 0 || x0 + w > atlas.width || y0 + h > atlas.height)
    return ink;
  // The largest distance of each column and each row of the cell (rows bottom to top).
  std::uint8_t col[256] = {}, row[256] = {};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t d = atlas.rgba[(static_cast<std::size_t>(y0 + y) * atlas.width + x0 + x) * 4 + 3];
      col[x] = std::max(col[x], d);
      row[y] = std::max(row[y], d);
    }
  ink.width = static_cast<std::uint8_t>(w);
  ink.height = static_cast<std::uint8_t>(h);
  for (int level = 0; level < GlyphInk::kLevels; ++level) {
    // The first and last line above the level; a sample takes its four nearest texels, so
    // one texel more each way. Nothing above it leaves the box empty.
    const auto span = [above = level * kLevelStep](const std::uint8_t* v, int n, std::uint8_t& from, std::uint8_t& to) {
      int a = 0, z = n - 1;
      while (a < n && v[a] <= above) ++a;
      while (z > a && v[z] <= above) --z;
      if (a == n) return;
      from = static_cast<std::uint8_t>(std::max(0, a - 1));
      to = static_cast<std::uint8_t>(std::min(n, z + 2));
    };
    GlyphInk::Box& b = ink.box[level];
    span(col, w, b.x0, b.x1);
    span(row, h, b.y0, b.y1);
  }
  return ink;
}

int distanceStepBound(float reach) {
  // A distance field changes by at most one pixel's distance (128 / reach levels) from a
  // texel to its neighbour; rounding to whole and then to even levels adds up to 3.
  return reach > 0 ? static_cast<int>(128.0f / reach) + 4 : 255;
}

int inkLevelFor(float texelsPerPixel, int distanceStep) {
  // An axis-aligned quad: the distance changes by at most distanceStep a texel along
  // each axis, so fwidth is at most twice that per pixel.
  const float fwidth = 2.0f * static_cast<float>(distanceStep) / 255.0f * texelsPerPixel;
  const float w = std::max(0.7f * fwidth, 1.0f / 255.0f);
  // Two levels to spare for the filter's and the shader's rounding.
  const float below = (kRim - w) * 255.0f - 2.0f;
  if (!(below >= 0)) return -1;
  return std::min(GlyphInk::kLevels - 1, static_cast<int>(below) / kLevelStep);
}

}  // namespace eng
