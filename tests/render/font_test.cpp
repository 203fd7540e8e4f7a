// The glyph atlas baked from the bundled font, and line layout.
#include <gtest/gtest.h>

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
      }(),                // one byte too many
      damaged(0, 'X'),    // not the magic
      damaged(4, 9),      // another format
      damaged(11, 0xFF),  // a negative bake size
      damaged(27, 0x7F),  // atlas width out of range
      damaged(35, 0xFF),  // glyph count out of range
      damaged(37, 1),     // a code point past 255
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
