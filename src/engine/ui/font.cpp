#include "engine/ui/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace eng {

namespace {

constexpr std::uint32_t kFallback = '?';

bool baked(std::uint32_t cp) { return (cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255); }

// Next code point of a UTF-8 string; malformed bytes come out as the fallback glyph.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return kFallback;
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kFallback;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

std::shared_ptr<Font>& defaultSlot() {
  static std::shared_ptr<Font> font;
  return font;
}

}  // namespace

class FontBaker {
 public:
  static std::shared_ptr<Font> bake(const unsigned char* data, std::size_t size, float bakeSize);
};

std::shared_ptr<Font> FontBaker::bake(const unsigned char* data, std::size_t size, float bakeSize) {
  // stb_truetype trusts its input; this only guards against empty or truncated data.
  // Fonts come from the program itself, never from outside.
  stbtt_fontinfo info;
  if (!data || size < 12 || stbtt_GetFontOffsetForIndex(data, 0) != 0 || !stbtt_InitFont(&info, data, 0)) {
    logError("font: not a TrueType font");
    return nullptr;
  }
  bakeSize = std::clamp(bakeSize, 8.0f, 128.0f);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, bakeSize);
  // The distance field reaches `pad` pixels either side of the outline; 128 is the edge.
  const int pad = std::max(2, static_cast<int>(std::lround(bakeSize / 8.0f)));
  const float distScale = 128.0f / static_cast<float>(pad);

  auto font = std::shared_ptr<Font>(new Font());
  font->bakeSize_ = bakeSize;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  font->ascent_ = static_cast<float>(asc) * scale;
  font->descent_ = static_cast<float>(-desc) * scale;
  font->lineGap_ = static_cast<float>(gap) * scale;
  font->glyphs_.assign(256, Font::Glyph{});

  struct Bitmap {
    std::uint32_t cp;
    unsigned char* pixels;
    int w, h, xoff, yoff;
  };
  std::vector<Bitmap> bitmaps;
  std::vector<stbrp_rect> rects;
  for (std::uint32_t cp = 32; cp < 256; ++cp) {
    if (!baked(cp) || stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
    Font::Glyph& g = font->glyphs_[cp];
    g.present = true;
    g.advance = static_cast<float>(adv) * scale;
    Bitmap b{cp, nullptr, 0, 0, 0, 0};
    b.pixels = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), pad, 128, distScale, &b.w, &b.h, &b.xoff,
                                     &b.yoff);
    if (!b.pixels) continue;  // blank glyphs (space) only advance
    stbrp_rect r{};
    r.id = static_cast<int>(bitmaps.size());
    r.w = b.w + 1;  // a texel of gap so filtering never bleeds between glyphs
    r.h = b.h + 1;
    rects.push_back(r);
    bitmaps.push_back(b);
  }

  int aw = 256, ah = 256;
  bool packed = false;
  while (!packed && aw <= 4096) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(aw));
    stbrp_context ctx;
    stbrp_init_target(&ctx, aw, ah, nodes.data(), static_cast<int>(nodes.size()));
    packed = stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) != 0;
    if (!packed) (aw == ah ? aw : ah) *= 2;
  }
  if (!packed) {
    for (Bitmap& b : bitmaps) stbtt_FreeSDF(b.pixels, nullptr);
    logError("font: glyphs do not fit an atlas");
    return nullptr;
  }

  // White texels, the distance in alpha; the atlas rows run bottom to top.
  auto atlas = Texture::make(aw, ah);
  atlas->mipmaps = false;
  atlas->repeat = false;
  for (std::size_t i = 0; i < atlas->rgba.size(); i += 4) atlas->rgba[i] = atlas->rgba[i + 1] = atlas->rgba[i + 2] = 255;
  for (const stbrp_rect& r : rects) {
    Bitmap& b = bitmaps[static_cast<std::size_t>(r.id)];
    for (int y = 0; y < b.h; ++y) {
      int row = ah - 1 - (r.y + y);
      for (int x = 0; x < b.w; ++x)
        atlas->rgba[(static_cast<std::size_t>(row) * aw + r.x + x) * 4 + 3] = b.pixels[y * b.w + x];
    }
    Font::Glyph& g = font->glyphs_[b.cp];
    g.offMin = glm::vec2(b.xoff, -(b.yoff + b.h));
    g.offMax = glm::vec2(b.xoff + b.w, -b.yoff);
    g.uvMin = glm::vec2(static_cast<float>(r.x) / aw, static_cast<float>(ah - r.y - b.h) / ah);
    g.uvMax = glm::vec2(static_cast<float>(r.x + b.w) / aw, static_cast<float>(ah - r.y) / ah);
    stbtt_FreeSDF(b.pixels, nullptr);
  }
  font->atlas_ = atlas;
  return font;
}

std::shared_ptr<Font> Font::load(const unsigned char* data, std::size_t size, float bakeSize) {
  return FontBaker::bake(data, size, bakeSize);
}

float Font::ascent(float size) const { return ascent_ * size / bakeSize_; }
float Font::descent(float size) const { return descent_ * size / bakeSize_; }
float Font::lineHeight(float size) const { return (ascent_ + descent_ + lineGap_) * size / bakeSize_; }

namespace {
const Font::Glyph* glyphFor(const std::vector<Font::Glyph>& glyphs, std::uint32_t cp) {
  if (cp < glyphs.size() && glyphs[cp].present) return &glyphs[cp];
  if (kFallback < glyphs.size() && glyphs[kFallback].present) return &glyphs[kFallback];
  return nullptr;
}
}  // namespace

float Font::measure(const std::string& utf8, float size) const {
  float pen = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = nextCodePoint(utf8, i);
    if (cp == '\n') break;
    if (const Glyph* g = glyphFor(glyphs_, cp)) pen += g->advance;
  }
  return pen * size / bakeSize_;
}

std::vector<GlyphQuad> Font::layoutLine(const std::string& utf8, float size) const {
  std::vector<GlyphQuad> out;
  const float k = size / bakeSize_;
  float pen = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = nextCodePoint(utf8, i);
    if (cp == '\n') break;
    const Glyph* g = glyphFor(glyphs_, cp);
    if (!g) continue;
    if (g->offMax.x > g->offMin.x) {
      GlyphQuad q;
      q.min = glm::vec2(pen, 0) + g->offMin * k;
      q.max = glm::vec2(pen, 0) + g->offMax * k;
      q.uvMin = g->uvMin;
      q.uvMax = g->uvMax;
      out.push_back(q);
    }
    pen += g->advance * k;
  }
  return out;
}

Font* defaultFont() { return defaultSlot().get(); }
void setDefaultFont(std::shared_ptr<Font> font) { defaultSlot() = std::move(font); }

}  // namespace eng
