// The glyph atlas baked from the bundled font, and line layout.
#include <gtest/gtest.h>

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "assets/bundled_font.h"
#include "engine/log.h"
#include "engine/ui/font.h"

using namespace corridors;

namespace {

using eng::Font;

const std::vector<unsigned char>& ttfBytes() {
  static const std::vector<unsigned char> bytes = [] {
    std::ifstream in(CORRIDORS_FONT_TTF, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// Baked here from the font file, as the build's baker does.
const std::shared_ptr<Font>& bundled() {
  static std::shared_ptr<Font> font = Font::load(ttfBytes().data(), ttfBytes().size());
  return font;
}

// Alpha (the distance) of the atlas at a uv.
int atlasAlpha(const Font& f, glm::vec2 uv) {
  const auto& t = *f.atlas();
  int x = std::min(t.width - 1, static_cast<int>(uv.x * t.width));
  int y = std::min(t.height - 1, static_cast<int>(uv.y * t.height));
  return t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3];
}

TEST(FontAtlas, BakesDistanceGlyphsForAsciiAndLatin1) {
  const auto& font = bundled();
  ASSERT_TRUE(font);
  ASSERT_TRUE(font->atlas());
  EXPECT_FALSE(font->atlas()->mipmaps);
  for (const char* text : {"I", "\xC3\x8E"}) {  // I, Î: the stem crosses the middle
    SCOPED_TRACE(text);
    auto quads = font->layoutLine(text, 48);
    ASSERT_EQ(quads.size(), 1u);
    const auto& q = quads[0];
    EXPECT_GT(q.max.y, 20);  // a capital's top, well above the baseline (y up)
    EXPECT_LT(q.min.y, 2);
    EXPECT_LT(q.uvMin.x, q.uvMax.x);
    EXPECT_LT(q.uvMin.y, q.uvMax.y);
    for (float v : {q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 1);
    }
    // Inside the stroke in the middle, outside at the padded corner (rows run bottom up).
    EXPECT_GT(atlasAlpha(*font, (q.uvMin + q.uvMax) * 0.5f), 160);
    EXPECT_LT(atlasAlpha(*font, q.uvMin + glm::vec2(0.5f / font->atlas()->width)), 40);
  }
  EXPECT_GT(font->lineHeight(28), font->ascent(28) + font->descent(28) - 0.01f);
  EXPECT_GT(font->descent(28), 0);
}

TEST(FontAtlas, LayoutScalesWithSizeAndReplacesUnknownCharacters) {
  const auto& font = bundled();
  ASSERT_TRUE(font);
  const std::string line = "Level 12";
  float w28 = font->measure(line, 28), w56 = font->measure(line, 56);
  EXPECT_GT(w28, 28 * 2);
  EXPECT_NEAR(w56, 2 * w28, 1e-3f);
  auto quads = font->layoutLine(line, 28);
  EXPECT_EQ(quads.size(), 7u);  // the blank only advances
  for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].min.x, quads[i - 1].min.x);
  EXPECT_LE(quads.back().max.x, w28 + 2);
  // Outside the baked range (a euro sign) and broken UTF-8 both show as '?'.
  EXPECT_FLOAT_EQ(font->measure("\xE2\x82\xAC", 28), font->measure("?", 28));
  EXPECT_FLOAT_EQ(font->measure("a\xC3", 28), font->measure("a?", 28));
  EXPECT_FLOAT_EQ(font->measure("ab\ncd", 28), font->measure("ab", 28));
}

// The atlas texels of a one-glyph line, as (first column, first row, width, height) in
// texture rows (bottom up).
struct TexelRect {
  int x, y, w, h;
};
TexelRect texelsOf(const Font& font, const std::string& utf8) {
  auto quads = font.layoutLine(utf8, Font::kBakeSize);
  if (quads.size() != 1) return {0, 0, 0, 0};
  const auto& t = *font.atlas();
  const auto& q = quads[0];
  return {static_cast<int>(std::lround(q.uvMin.x * t.width)), static_cast<int>(std::lround(q.uvMin.y * t.height)),
          static_cast<int>(std::lround((q.uvMax.x - q.uvMin.x) * t.width)),
          static_cast<int>(std::lround((q.uvMax.y - q.uvMin.y) * t.height))};
}

std::string utf8Of(int cp) {
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  return {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
}

// Accented letters are stored as their letter and accent and composed when the font is
// read. They must come out as the distance field of the whole glyph where the shader
// decides its edge (0.5) and rim (0.42): the same outline, to a fraction of a texel at a
// sharp corner (bilinear sampling of a corner's distances).
TEST(FontAtlas, ComposedLettersMatchTheWholeGlyphsDistances) {
  const auto& font = bundled();
  ASSERT_TRUE(font);
  stbtt_fontinfo info;
  ASSERT_TRUE(stbtt_InitFont(&info, ttfBytes().data(), 0));
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, Font::kBakeSize);
  const float reach = Font::kBakeSize / 8;  // the field's reach, as the baker bakes it
  const auto& atlas = *font->atlas();
  const std::vector<unsigned char> baked = font->toBaked();
  // The stored distances: after the header, the glyphs and the recipes, zero runs expanded.
  auto u32At = [&](std::size_t at) {
    return static_cast<std::size_t>(baked[at]) | static_cast<std::size_t>(baked[at + 1]) << 8 |
           static_cast<std::size_t>(baked[at + 2]) << 16 | static_cast<std::size_t>(baked[at + 3]) << 24;
  };
  std::size_t at = 36 + 40 * u32At(32);
  const std::size_t recipes = u32At(at);
  at += 4;
  for (std::size_t k = 0; k < recipes; ++k) at += 20 + 24 * u32At(at + 16);
  std::vector<unsigned char> expanded;
  while (at < baked.size()) {
    if (baked[at] != 0) {
      expanded.push_back(baked[at++]);
      continue;
    }
    std::size_t run = 0;
    for (int shift = 0;; shift += 7)
      if (run |= static_cast<std::size_t>(baked[++at] & 0x7f) << shift; !(baked[at] & 0x80)) break;
    ++at;
    expanded.insert(expanded.end(), run, 0);
  }
  ASSERT_EQ(expanded.size(), static_cast<std::size_t>(atlas.width) * atlas.height);
  const unsigned char* stored = expanded.data();
  auto storedAllZero = [&](const TexelRect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (stored[static_cast<std::size_t>(y) * atlas.width + x] != 0) return false;
    return true;
  };
  for (int cp : {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC8, 0xCD, 0xD1, 0xD6, 0xDC, 0xDD,
                 0xE0, 0xE2, 0xE5, 0xE9, 0xEC, 0xEF, 0xF1, 0xF5, 0xFC, 0xFD, 0xFF}) {
    SCOPED_TRACE(cp);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* whole = stbtt_GetCodepointSDF(&info, scale, cp, static_cast<int>(std::ceil(reach)), 128,
                                                 128.0f / reach, &w, &h, &xoff, &yoff);
    ASSERT_NE(whole, nullptr);
    const TexelRect r = texelsOf(*font, utf8Of(cp));
    ASSERT_EQ(r.w, w);
    ASSERT_EQ(r.h, h);
    EXPECT_TRUE(storedAllZero(r));  // a recipe, not distances
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int want = whole[y * w + x];
        const int got = atlas.rgba[(static_cast<std::size_t>(r.y + h - 1 - y) * atlas.width + r.x + x) * 4 + 3];
        if (std::min(want, got) < 140 && std::max(want, got) > 90) worst = std::max(worst, std::abs(want - got));
      }
    stbtt_FreeSDF(whole, nullptr);
    EXPECT_LE(worst, 11);  // under half a texel
  }
  // Letters without parts, and the cedilla's, which touches its letter, keep their distances.
  for (int cp : {0x45, 0x65, 0xC7, 0xC5})  // E e Ç Å
    EXPECT_FALSE(storedAllZero(texelsOf(*font, utf8Of(cp)))) << cp;
}

TEST(FontAtlas, RejectsDataThatIsNotAFont) {
  eng::LogCapture log;
  const unsigned char junk[64] = {1, 2, 3};
  EXPECT_EQ(Font::load(junk, sizeof junk), nullptr);
  EXPECT_EQ(Font::load(nullptr, 0), nullptr);
  EXPECT_TRUE(log.containsError("font: not a TrueType font"));
}

TEST(FontAtlas, ProgramCarriesTheBuildsBakeOfTheFontFile) {
  ASSERT_TRUE(bundled());
  ASSERT_TRUE(bundledFont());
  const std::vector<unsigned char> fresh = bundled()->toBaked();
  EXPECT_EQ(bundledFont()->toBaked(), fresh);  // the same metrics, glyphs and distances
  EXPECT_EQ(bundledFont()->atlas()->rgba, bundled()->atlas()->rgba);
  EXPECT_FALSE(bundledFont()->atlas()->mipmaps);
  EXPECT_FLOAT_EQ(bundledFont()->measure("Level 12", 28), bundled()->measure("Level 12", 28));
}

TEST(FontAtlas, RejectsBakedBytesThatAreCutOrDamaged) {
  const std::vector<unsigned char> good = bundled()->toBaked();
  ASSERT_GT(good.size(), 100u);
  const std::size_t recipes = 36 + 40 * static_cast<std::size_t>(good[32]);  // after the glyphs
  auto damaged = [&](std::size_t at, unsigned char v) {
    std::vector<unsigned char> b = good;
    b[at] = v;
    return b;
  };
  const std::vector<std::vector<unsigned char>> cases = {
      {},
      std::vector<unsigned char>(good.begin(), good.begin() + 40),  // inside the header
      std::vector<unsigned char>(good.begin(), good.end() - 1),     // one atlas byte short
      [&] {
        auto b = good;
        b.push_back(0);
        return b;
      }(),                          // one byte too many
      damaged(0, 'X'),              // not the magic
      damaged(4, 9),                // another format
      damaged(11, 0xFF),            // a negative bake size
      damaged(27, 0x7F),            // atlas width out of range
      damaged(35, 0xFF),            // glyph count out of range
      damaged(37, 1),               // a code point past 255
      damaged(recipes + 3, 0x7F),   // recipe count out of range
      damaged(recipes + 7, 0x7F),   // a composed glyph outside the atlas
      damaged(recipes + 20, 9),     // too many parts
      damaged(recipes + 27, 0x7F),  // a part outside the atlas
      [&] {
        auto b = good;
        std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(recipes + 40), 4, 0xFF);
        return b;
      }(),  // a part's origin not a number
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    eng::LogCapture log;
    EXPECT_EQ(Font::fromBaked(cases[i].data(), cases[i].size()), nullptr);
    EXPECT_TRUE(log.containsError("font: not a baked font"));
  }
  EXPECT_EQ(Font::fromBaked(nullptr, 0), nullptr);
}

TEST(FontAtlas, DefaultFontIsWhatWasSet) {
  eng::setDefaultFont(bundled());
  EXPECT_EQ(eng::defaultFont(), bundled().get());
  eng::setDefaultFont(nullptr);
  EXPECT_EQ(eng::defaultFont(), nullptr);
}

}  // namespace
