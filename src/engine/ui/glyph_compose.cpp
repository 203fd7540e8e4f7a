#include "engine/ui/glyph_compose.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// The distance (alpha) of a texel of a rectangle, in bitmap order; the atlas rows run bottom to top.
std::uint8_t& alphaAt(Texture& atlas, const AtlasRect& r, int x, int y) {
  const std::size_t row = static_cast<std::size_t>(atlas.height - 1 - (r.y + y));
  return atlas.rgba[(row * static_cast<std::size_t>(atlas.width) + static_cast<std::size_t>(r.x + x)) * 4 + 3];
}

float sample(Texture& atlas, const AtlasRect& r, float u, float v) {
  const float fu = std::floor(u), fv = std::floor(v);
  const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
  const float tx = u - fu, ty = v - fv;
  auto at = [&](int x, int y) -> float {
    return x < 0 || y < 0 || x >= r.w || y >= r.h ? 0.0f : alphaAt(atlas, r, x, y);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace

bool fitsAtlas(const AtlasRect& r, int width, int height) {
  return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x <= width - r.w && r.y <= height - r.h;
}

void composeGlyph(Texture& atlas, const GlyphRecipe& recipe) {
  if (!atlas.hasPixels()) return;
  const AtlasRect& t = recipe.target;
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) {
      float d = 0;
      for (const GlyphRecipe::Part& p : recipe.parts)
        d = std::max(d,
                     sample(atlas, p.source, static_cast<float>(x) + p.origin.x, static_cast<float>(y) + p.origin.y));
      alphaAt(atlas, t, x, y) = static_cast<std::uint8_t>(std::min(255.0f, d + 0.5f));
    }
}

}  // namespace eng
