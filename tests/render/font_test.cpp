// The glyph atlas baked from the bundled font, and line layout.
#include <gtest/gtest.h>

#include "assets/bundled_font.h"
#include "engine/log.h"
#include "engine/ui/font.h"

namespace {

using eng::Font;

const std::shared_ptr<Font>& bundled() {
  static std::shared_ptr<Font> font = Font::load(bundledFont().first, bundledFont().second);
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

TEST(FontAtlas, RejectsDataThatIsNotAFont) {
  eng::LogCapture log;
  const unsigned char junk[64] = {1, 2, 3};
  EXPECT_EQ(Font::load(junk, sizeof junk), nullptr);
  EXPECT_EQ(Font::load(nullptr, 0), nullptr);
  EXPECT_TRUE(log.containsError("font: not a TrueType font"));
}

TEST(FontAtlas, DefaultFontIsWhatWasSet) {
  eng::setDefaultFont(bundled());
  EXPECT_EQ(eng::defaultFont(), bundled().get());
  eng::setDefaultFont(nullptr);
  EXPECT_EQ(eng::defaultFont(), nullptr);
}

}  // namespace
