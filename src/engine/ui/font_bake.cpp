// Baking the glyph atlas from a TrueType font (the build's font_baker, and tests).
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/ui/font.h"

namespace eng {

namespace {

bool baked(std::uint32_t cp) { return (cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255); }

}  // namespace

class FontBaker {
 public:
  static std::shared_ptr<Font> bake(const unsigned char* data, std::size_t size, float bakeSize);
};

namespace {

// One part of a composite glyph: another glyph, moved by (dx, dy) font units.
struct GlyphPart {
  int glyph;
  int dx, dy;
};

int u16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
int s16(const unsigned char* p) { return static_cast<std::int16_t>(u16(p)); }

// The parts of a composite glyph whose parts are only moved (not scaled) and whose boxes
// do not overlap; empty for any other glyph. Where parts overlap, the larger of their
// distances is not the distance to their union inside it, so such glyphs are baked whole.
std::vector<GlyphPart> disjointParts(const stbtt_fontinfo& info, std::size_t size, int glyph) {
  if (glyph < 0 || glyph >= info.numGlyphs || info.indexToLocFormat > 1) return {};
  const unsigned char* d = info.data;
  auto loca = [&](int g) -> std::size_t {
    if (info.indexToLocFormat == 0) return static_cast<std::size_t>(u16(d + info.loca + g * 2)) * 2;
    const unsigned char* p = d + info.loca + g * 4;
    return (static_cast<std::size_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
  };
  const std::size_t at = static_cast<std::size_t>(info.glyf) + loca(glyph);
  const std::size_t end = static_cast<std::size_t>(info.glyf) + loca(glyph + 1);
  if (end <= at || end > size || end - at < 10 || s16(d + at) >= 0) return {};
  enum : int { kWords = 1, kXY = 2, kMore = 0x20, kScale = 8, kXYScale = 0x40, kMatrix = 0x80 };
  std::vector<GlyphPart> parts;
  std::size_t p = at + 10;
  int flags = kMore;
  while (flags & kMore) {
    if (p + 8 > end) return {};
    flags = u16(d + p);
    const int part = u16(d + p + 2);
    if (!(flags & kXY) || (flags & (kScale | kXYScale | kMatrix))) return {};
    if (flags & kWords) {
      parts.push_back({part, s16(d + p + 4), s16(d + p + 6)});
      p += 8;
    } else {
      parts.push_back({part, static_cast<signed char>(d[p + 4]), static_cast<signed char>(d[p + 5])});
      p += 6;
    }
  }
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (const GlyphPart& part : parts) {
    Box b{};
    if (!stbtt_GetGlyphBox(&info, part.glyph, &b.x0, &b.y0, &b.x1, &b.y1) || b.x0 >= b.x1 || b.y0 >= b.y1) return {};
    b = {b.x0 + part.dx, b.y0 + part.dy, b.x1 + part.dx, b.y1 + part.dy};
    for (const Box& o : boxes)
      if (b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1) return {};
    boxes.push_back(b);
  }
  if (parts.size() < 2) return {};
  return parts;
}

}  // namespace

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
  // The distance field reaches an eighth of an em either side of the outline (128 is the
  // edge), at any bake size: the shader's rim then keeps its width in ems. Glyphs get
  // `pad` whole pixels around them for it.
  const float reach = Font::distanceReach(bakeSize);
  const int pad = static_cast<int>(std::ceil(reach));
  const float distScale = 128.0f / reach;

  auto font = std::shared_ptr<Font>(new Font());
  font->bakeSize_ = bakeSize;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  font->ascent_ = static_cast<float>(asc) * scale;
  font->descent_ = static_cast<float>(-desc) * scale;
  font->lineGap_ = static_cast<float>(gap) * scale;
  font->glyphs_.assign(256, Font::Glyph{});

  // One bitmap per glyph of the font (code points may share one); a composite's parts get
  // theirs too, and its own is composed from them after packing.
  struct Bitmap {
    int glyph;
    unsigned char* pixels;  // null for a composed one
    int w, h, xoff, yoff;
    std::vector<std::pair<int, GlyphPart>> parts;  // (bitmap, part) of a composed one
  };
  std::vector<Bitmap> bitmaps;
  std::vector<int> bitmapOf(static_cast<std::size_t>(std::max(info.numGlyphs, 0)), -2);  // -2 not yet, -1 blank
  auto need = [&](auto& self, int glyph) -> int {
    if (glyph < 0 || glyph >= info.numGlyphs) return -1;
    int& slot = bitmapOf[static_cast<std::size_t>(glyph)];
    if (slot != -2) return slot;
    slot = -1;
    Bitmap b{glyph, nullptr, 0, 0, 0, 0, {}};
    std::vector<std::pair<int, GlyphPart>> parts;
    for (const GlyphPart& part : disjointParts(info, size, glyph)) parts.push_back({self(self, part.glyph), part});
    const bool composed =
        !parts.empty() && std::all_of(parts.begin(), parts.end(), [](const auto& p) { return p.first >= 0; });
    if (composed) {
      // The box stbtt_GetGlyphSDF gives the glyph, without its distances.
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, 0, 0, &x0, &y0, &x1, &y1);
      b = {glyph, nullptr, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad, x0 - pad, y0 - pad, std::move(parts)};
    } else {
      b.pixels = stbtt_GetGlyphSDF(&info, scale, glyph, pad, 128, distScale, &b.w, &b.h, &b.xoff, &b.yoff);
      if (!b.pixels) return -1;  // blank glyphs (space) only advance
    }
    slot = static_cast<int>(bitmaps.size());
    bitmaps.push_back(std::move(b));
    return slot;
  };
  std::vector<int> bitmapOfCodePoint(256, -1);
  for (std::uint32_t cp = 32; cp < 256; ++cp) {
    const int glyph = baked(cp) ? stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) : 0;
    if (glyph == 0) continue;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &adv, &lsb);
    Font::Glyph& g = font->glyphs_[cp];
    g.present = true;
    g.advance = static_cast<float>(adv) * scale;
    bitmapOfCodePoint[cp] = need(need, glyph);
  }
  std::vector<stbrp_rect> rects;
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    r.w = bitmaps[i].w + 1;  // a texel of gap so filtering never bleeds between glyphs
    r.h = bitmaps[i].h + 1;
    rects.push_back(r);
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

  // Distances to the nearest even step: a 28th of a baked pixel either way is far below
  // what the screen shows, and half the distinct values make the baked atlas about a sixth
  // smaller once compressed (the page carries it).
  auto evenStep = [](unsigned char v) { return static_cast<unsigned char>(std::min(254, (v + 1) & ~1)); };
  // White texels, the distance in alpha; the atlas rows run bottom to top.
  auto atlas = Texture::make(aw, ah);
  atlas->mipmaps = false;
  atlas->repeat = false;
  for (std::size_t i = 0; i < atlas->rgba.size(); i += 4)
    atlas->rgba[i] = atlas->rgba[i + 1] = atlas->rgba[i + 2] = 255;
  std::vector<AtlasRect> placed(bitmaps.size());
  for (const stbrp_rect& r : rects) {
    Bitmap& b = bitmaps[static_cast<std::size_t>(r.id)];
    placed[static_cast<std::size_t>(r.id)] = {r.x, r.y, b.w, b.h};
    for (int y = 0; y < b.h && b.pixels && atlas->hasPixels(); ++y) {
      int row = ah - 1 - (r.y + y);
      for (int x = 0; x < b.w; ++x)
        atlas->rgba[(static_cast<std::size_t>(row) * aw + r.x + x) * 4 + 3] = evenStep(b.pixels[y * b.w + x]);
    }
    stbtt_FreeSDF(b.pixels, nullptr);
  }
  // Parts come before the glyphs made of them, so composing in bitmap order reads finished parts.
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    if (bitmaps[i].parts.empty()) continue;
    GlyphRecipe recipe{placed[i], {}};
    for (const auto& [bitmap, part] : bitmaps[i].parts) {
      const Bitmap& src = bitmaps[static_cast<std::size_t>(bitmap)];
      // Texel centres sit at (xoff + x + 0.5, yoff + y + 0.5) in pixels, y down.
      const glm::vec2 move(static_cast<float>(part.dx) * scale, static_cast<float>(-part.dy) * scale);
      recipe.parts.push_back({placed[static_cast<std::size_t>(bitmap)],
                              glm::vec2(bitmaps[i].xoff - src.xoff, bitmaps[i].yoff - src.yoff) - move});
    }
    composeGlyph(*atlas, recipe);
    font->recipes_.push_back(std::move(recipe));
  }
  for (std::uint32_t cp = 0; cp < 256; ++cp) {
    if (bitmapOfCodePoint[cp] < 0) continue;
    const Bitmap& b = bitmaps[static_cast<std::size_t>(bitmapOfCodePoint[cp])];
    const AtlasRect& r = placed[static_cast<std::size_t>(bitmapOfCodePoint[cp])];
    Font::Glyph& g = font->glyphs_[cp];
    g.offMin = glm::vec2(b.xoff, -(b.yoff + b.h));
    g.offMax = glm::vec2(b.xoff + b.w, -b.yoff);
    g.uvMin = glm::vec2(static_cast<float>(r.x) / aw, static_cast<float>(ah - r.y - b.h) / ah);
    g.uvMax = glm::vec2(static_cast<float>(r.x + b.w) / aw, static_cast<float>(ah - r.y) / ah);
  }
  font->atlas_ = atlas;
  font->findInk();
  return font;
}

std::shared_ptr<Font> Font::load(const unsigned char* data, std::size_t size, float bakeSize) {
  return FontBaker::bake(data, size, bakeSize);
}

}  // namespace eng
