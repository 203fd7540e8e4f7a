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
  const int x0 = static_cast<int>(std::lround(uvMin.x * static_cast<float>(atlas.width)));
  const int y0 = static_cast<int>(std::lround(uvMin.y * static_cast<float>(atlas.height)));
  const int w = static_cast<int>(std::lround((uvMax.x - uvMin.x) * static_cast<float>(atlas.width)));
  const int h = static_cast<int>(std::lround((uvMax.y - uvMin.y) * static_cast<float>(atlas.height)));
  if (w <= 0 || h <= 0 || w > 255 || h > 255 || x0 < 0 || y0 < 0 || x0 + w > atlas.width || y0 + h > atlas.height)
    return ink;
  // The largest distance of each column and each row of the cell (rows bottom to top).
  std::array<std::uint8_t, 256> col{}, row{};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t d = atlas.rgba[(static_cast<std::size_t>(y0 + y) * atlas.width + x0 + x) * 4 + 3];
      col[x] = std::max(col[x], d);
      row[y] = std::max(row[y], d);
    }
  ink.width = static_cast<std::uint8_t>(w);
  ink.height = static_cast<std::uint8_t>(h);
  ink.known = true;
  for (int level = 0; level < GlyphInk::kLevels; ++level) {
    const int above = level * kLevelStep;
    int cx0 = 0, cx1 = w - 1, cy0 = 0, cy1 = h - 1;
    while (cx0 < w && col[cx0] <= above) ++cx0;
    while (cx1 >= 0 && col[cx1] <= above) --cx1;
    while (cy0 < h && row[cy0] <= above) ++cy0;
    while (cy1 >= 0 && row[cy1] <= above) --cy1;
    if (cx0 > cx1 || cy0 > cy1) continue;  // empty: nothing passes
    // A sample takes its four nearest texels: a texel's neighbour on each side may still
    // reach the drawn pixels, so one texel more each way (and a hair over that).
    GlyphInk::Box& b = ink.box[level];
    b.x0 = static_cast<std::uint8_t>(std::max(0, cx0 - 1));
    b.y0 = static_cast<std::uint8_t>(std::max(0, cy0 - 1));
    b.x1 = static_cast<std::uint8_t>(std::min(w, cx1 + 2));
    b.y1 = static_cast<std::uint8_t>(std::min(h, cy1 + 2));
  }
  return ink;
}

int largestDistanceStep(const Texture& atlas) {
  if (!atlas.hasPixels()) return 255;
  int step = 0;
  const auto at = [&](int x, int y) {
    return static_cast<int>(atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3]);
  };
  for (int y = 0; y < atlas.height; ++y)
    for (int x = 0; x < atlas.width; ++x) {
      if (x + 1 < atlas.width) step = std::max(step, std::abs(at(x + 1, y) - at(x, y)));
      if (y + 1 < atlas.height) step = std::max(step, std::abs(at(x, y + 1) - at(x, y)));
    }
  return step;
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
