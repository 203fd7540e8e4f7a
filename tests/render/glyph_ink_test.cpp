// The UI's glyph quads cut to their ink: every pixel the text shader would show from the
// whole cell still lies inside the cut quad, at every size text is drawn; large text
// draws much less.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/bundled_font.h"
#include "engine/ui/font.h"

using namespace corridors;

namespace {

// The atlas's distance at texel coordinates (texel centres at +0.5), sampled bilinearly
// with clamping, as the GPU does.
float distanceAt(const eng::Texture& t, glm::vec2 texel) {
  const glm::vec2 s = texel - 0.5f;
  const int x = static_cast<int>(std::floor(s.x)), y = static_cast<int>(std::floor(s.y));
  const float fx = s.x - static_cast<float>(x), fy = s.y - static_cast<float>(y);
  auto a = [&](int xx, int yy) {
    xx = std::clamp(xx, 0, t.width - 1);
    yy = std::clamp(yy, 0, t.height - 1);
    return t.rgba[(static_cast<std::size_t>(yy) * t.width + xx) * 4 + 3] / 255.0f;
  };
  return (a(x, y) * (1 - fx) + a(x + 1, y) * fx) * (1 - fy) + (a(x, y + 1) * (1 - fx) + a(x + 1, y + 1) * fx) * fy;
}

float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

TEST(GlyphInk, CutQuadsKeepEveryPixelTheTextShaderShows) {
  const std::shared_ptr<eng::Font>& font = bundledFont();
  ASSERT_TRUE(font && font->atlas() && font->atlas()->hasPixels());
  const eng::Texture& atlas = *font->atlas();
  const std::string glyphs = "AgW@j%Q,.|0\xc3\xa9\xc3\x85";  // wide, tall, small and composed ones
  for (float size : {10.0f, 16.0f, 24.0f, 36.0f, 56.0f, 90.0f, 150.0f}) {
    std::vector<eng::GlyphQuad> whole, cut;
    font->appendLine(glyphs, 0, size, whole);
    font->appendInkLine(glyphs, 0, size, cut);
    ASSERT_EQ(whole.size(), cut.size()) << size;
    double wholeArea = 0, cutArea = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      const eng::GlyphQuad &w = whole[i], &c = cut[i];
      wholeArea += (w.max.x - w.min.x) * (w.max.y - w.min.y);
      cutArea += (c.max.x - c.min.x) * (c.max.y - c.min.y);
      EXPECT_GE(c.min.x, w.min.x - 1e-3f);
      EXPECT_LE(c.max.x, w.max.x + 1e-3f);
      // The shader on every pixel of the whole quad, its derivatives from the neighbours.
      auto d = [&](float px, float py) {
        const glm::vec2 f((px - w.min.x) / (w.max.x - w.min.x), (py - w.min.y) / (w.max.y - w.min.y));
        const glm::vec2 uv = w.uvMin + (w.uvMax - w.uvMin) * f;
        return distanceAt(atlas, uv * glm::vec2(atlas.width, atlas.height));
      };
      int shown = 0, outside = 0;
      for (float py = std::floor(w.min.y) + 0.5f; py < w.max.y; ++py)
        for (float px = std::floor(w.min.x) + 0.5f; px < w.max.x; ++px) {
          const float here = d(px, py);
          const float fw = std::abs(d(px + 1, py) - here) + std::abs(d(px, py + 1) - here);
          const float wd = std::max(fw * 0.7f, 1.0f / 255.0f);
          const float a = std::max(smooth(0.5f - wd, 0.5f + wd, here), smooth(0.42f - wd, 0.42f + wd, here) * 0.25f);
          if (a <= 0) continue;
          ++shown;
          if (px < c.min.x || px > c.max.x || py < c.min.y || py > c.max.y) ++outside;
        }
      EXPECT_GT(shown, 0) << "glyph " << i << " at " << size;
      EXPECT_EQ(outside, 0) << "glyph " << i << " at " << size << ": pixels shown outside its cut quad";
    }
    if (size >= 56) {
      EXPECT_LT(cutArea, wholeArea * 0.75) << size;
    }
    EXPECT_LE(cutArea, wholeArea) << size;
  }
}

// The bound the cut assumes holds for the atlas the game carries: no two neighbouring
// texels differ by more.
TEST(GlyphInk, NeighbouringDistancesStayWithinTheBound) {
  const eng::Font& font = *bundledFont();
  const eng::Texture& t = *font.atlas();
  const int bound = eng::distanceStepBound(eng::Font::distanceReach(eng::Font::kBakeSize));
  auto at = [&](int x, int y) { return static_cast<int>(t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3]); };
  int step = 0;
  for (int y = 0; y + 1 < t.height; ++y)
    for (int x = 0; x + 1 < t.width; ++x)
      step = std::max({step, std::abs(at(x + 1, y) - at(x, y)), std::abs(at(x, y + 1) - at(x, y))});
  EXPECT_GT(step, 0);
  EXPECT_LE(step, bound);
  EXPECT_LE(bound, 40) << "a bound that loose would cut nothing";
}

// Without the atlas's pixels (a headless run) nothing is known: the whole cells.
TEST(GlyphInk, AnAtlasWithoutPixelsKeepsTheWholeCells) {
  eng::Texture t;
  t.width = t.height = 64;
  EXPECT_FALSE(eng::findGlyphInk(t, {0, 0}, {0.5f, 0.5f}).known());
  EXPECT_EQ(eng::inkLevelFor(1.0f, 255), -1) << "a step that large: nothing can be cut";
  // Larger text (fewer texels a pixel) cuts closer, never less close.
  int last = -1;
  for (float k : {4.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.1f}) {
    const int level = eng::inkLevelFor(k, 30);
    EXPECT_GE(level, last) << k;
    last = level;
  }
  EXPECT_GE(last, eng::GlyphInk::kLevels - 2);
}

}  // namespace
