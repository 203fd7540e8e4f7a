/*
 * Builds a glyph's distances out of glyphs already in the atlas, touching only the alpha byte of
 * each RGBA texel. Each part is sampled into a float buffer that keeps the larger value. The
 * buffer reaches the target after every part has been read, so a target that overlaps a source
 * can't disturb the sampling. Rectangles are not checked while composing.
 */
#include "engine/ui/glyph_compose.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace eng {

namespace {

// Texel (x, y) of a rectangle in bitmap order; the atlas rows run bottom to top.
std::size_t texel(const Texture& atlas, const AtlasRect& r, int x, int y) {
  const std::size_t row = static_cast<std::size_t>(atlas.height - 1 - (r.y + y));
  return (row * static_cast<std::size_t>(atlas.width) + static_cast<std::size_t>(r.x + x)) * 4 + 3;
}

}  // namespace

bool fitsAtlas(const AtlasRect& r, int width, int height) {
  // Subtracting from the atlas size avoids the sum x + w, which could overflow. In an atlas 256
  // wide, a rectangle 10 wide may start at 246 at the latest.
  return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x <= width - r.w && r.y <= height - r.h;
}

void composeGlyph(Texture& atlas, const GlyphRecipe& recipe) {
  if (!atlas.hasPixels()) return;
  const AtlasRect& t = recipe.target;
  std::vector<float> d(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h), 0.0f);
  for (const GlyphRecipe::Part& p : recipe.parts) {
    // Every target texel falls at the same fraction between source texels: fixed weights.
    const float fx = std::floor(p.origin.x), fy = std::floor(p.origin.y);
    const float tx = p.origin.x - fx, ty = p.origin.y - fy;
    const float w[2][2] = {{(1 - tx) * (1 - ty), tx * (1 - ty)}, {(1 - tx) * ty, tx * ty}};
    const float limit = static_cast<float>(std::max(atlas.width, atlas.height)) * 2;
    // Negated so that NaN is skipped too, and placed before the casts because converting an
    // out-of-range float to int is undefined.
    if (!(std::fabs(fx) < limit && std::fabs(fy) < limit)) continue;  // wholly outside
    const int ox = static_cast<int>(fx), oy = static_cast<int>(fy);
    const AtlasRect& s = p.source;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) {
        float v = 0;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) {
            const int sx = x + ox + i, sy = y + oy + j;
            if (sx >= 0 && sy >= 0 && sx < s.w && sy < s.h) v += w[j][i] * atlas.rgba[texel(atlas, s, sx, sy)];
          }
        float& out = d[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w) + static_cast<std::size_t>(x)];
        out = std::max(out, v);
      }
  }
  // Adding 0.5 before the cast rounds to nearest: 127.6 is stored as 128.
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x)
      atlas.rgba[texel(atlas, t, x, y)] = static_cast<std::uint8_t>(std::min(
          255.0f, d[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w) + static_cast<std::size_t>(x)] + 0.5f));
}

}  // namespace eng
