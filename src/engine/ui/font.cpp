// Sections: UTF-8 | the baked format (writing, reading) | measuring and laying out lines | glyph
// ink
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

namespace {

// Stands in both for malformed bytes and for characters the font has no glyph for.
constexpr std::uint32_t kFallback = '?';

// Next code point of a UTF-8 string; malformed bytes come out as the fallback glyph.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return kFallback;
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. C3 A9 gives 3, then
  // 3 * 64 + 41 = 233.
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so decoding resumes at it and a valid character after a
    // cut sequence survives. The lead byte is already past, so the caller's loop still advances.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kFallback;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace

namespace {

// Baked bytes: "CFNT", a format number, then little-endian 32-bit fields: metrics, glyphs,
// the recipes of composed glyphs; the atlas's distances last, each as its difference from
// the one below it (smooth distance fields then compress to two thirds of the size in a
// gzipped page), with composed glyphs' rectangles left zero; a run of zeros as one zero and
// the run's length (7 bits a byte, low bits first). Without the runs the page's linker
// splits the atlas into thousands of pieces between them, each with a header that
// compresses badly.
constexpr unsigned char kBakedMagic[4] = {'C', 'F', 'N', 'T'};
// fromBaked refuses any other number, so a change to the byte layout needs a new one here.
constexpr std::uint32_t kBakedFormat = 4;
constexpr std::uint32_t kMaxRecipes = 256, kMaxParts = 8;
constexpr int kMaxAtlasSide = 4096;

struct BakedWriter {
  std::vector<unsigned char> out;
  // Shifts fix the byte order whatever the machine's own order is.
  void u32(std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
  }
  void f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
  }
};

// Failure is sticky: a short read clears ok, yields 0 and does not move p, and a float that is not
// finite clears ok too. Callers can therefore read a group of fields and test ok once, before
// relying on them.
struct BakedReader {
  const unsigned char* p;
  std::size_t left;
  bool ok = true;
  std::uint32_t u32() {
    if (left < 4) {
      ok = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(p[k]) << (8 * k);
    p += 4;
    left -= 4;
    return v;
  }
  float f32() {
    std::uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    ok = ok && std::isfinite(v);
    return v;
  }
};

}  // namespace

std::vector<unsigned char> Font::toBaked() const {
  BakedWriter w;
  w.out.assign(kBakedMagic, kBakedMagic + 4);
  w.u32(kBakedFormat);
  for (float v : {bakeSize_, ascent_, descent_, lineGap_}) w.f32(v);
  const int aw = atlas_ ? atlas_->width : 0, ah = atlas_ ? atlas_->height : 0;
  w.u32(static_cast<std::uint32_t>(aw));
  w.u32(static_cast<std::uint32_t>(ah));
  // Only present glyphs are written, each with its code point, so the count must come first for
  // the reader.
  std::uint32_t count = 0;
  for (const Glyph& g : glyphs_) count += g.present ? 1 : 0;
  w.u32(count);
  for (std::uint32_t cp = 0; cp < glyphs_.size(); ++cp) {
    const Glyph& g = glyphs_[cp];
    if (!g.present) continue;
    w.u32(cp);
    for (float v :
         {g.advance, g.offMin.x, g.offMin.y, g.offMax.x, g.offMax.y, g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y})
      w.f32(v);
  }
  w.u32(static_cast<std::uint32_t>(recipes_.size()));
  auto rect = [&](const AtlasRect& r) {
    for (int v : {r.x, r.y, r.w, r.h}) w.u32(static_cast<std::uint32_t>(v));
  };
  for (const GlyphRecipe& recipe : recipes_) {
    rect(recipe.target);
    w.u32(static_cast<std::uint32_t>(recipe.parts.size()));
    for (const GlyphRecipe::Part& part : recipe.parts) {
      rect(part.source);
      w.f32(part.origin.x);
      w.f32(part.origin.y);
    }
  }
  // Only the distances: the colour channels are white everywhere.
  std::vector<unsigned char> alpha;
  for (std::size_t i = 3; atlas_ && i < atlas_->rgba.size(); i += 4) alpha.push_back(atlas_->rgba[i]);
  // fromBaked composes these rectangles again from their recipes, so their texels need not be
  // stored and become part of the zero runs. Rectangles count y from the top while atlas rows run
  // from the bottom: with ah = 256 and t.y = 10, the first row cleared is 245.
  for (const GlyphRecipe& recipe : recipes_) {
    const AtlasRect& t = recipe.target;
    for (int y = 0; y < t.h && !alpha.empty(); ++y) {
      const std::size_t row = static_cast<std::size_t>(ah - 1 - (t.y + y)) * static_cast<std::size_t>(aw);
      std::fill_n(alpha.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(t.x)), t.w, 0);
    }
  }
  const std::size_t row = static_cast<std::size_t>(aw);
  std::vector<unsigned char> delta(alpha.size());
  // The difference wraps modulo 256 and the reader's sum wraps back: 10 above 12 is stored as 254,
  // and 254 + 12 = 266 comes out as 10. The bottom row is stored as it is.
  for (std::size_t i = 0; i < alpha.size(); ++i)
    delta[i] = static_cast<unsigned char>(alpha[i] - (i >= row ? alpha[i - row] : 0));
  for (std::size_t i = 0; i < delta.size();) {
    if (delta[i] != 0) {
      w.out.push_back(delta[i++]);
      continue;
    }
    std::size_t run = 0;
    while (i < delta.size() && delta[i] == 0) ++run, ++i;
    // A run of 300 zeros becomes 00 AC 02: the marker, the low 7 bits (44) with the continue bit,
    // then 300 >> 7 = 2.
    w.out.push_back(0);
    for (; run >= 0x80; run >>= 7) w.out.push_back(static_cast<unsigned char>(0x80 | (run & 0x7f)));
    w.out.push_back(static_cast<unsigned char>(run));
  }
  // A member of a local is not moved implicitly on return; without the move the whole buffer would
  // be copied.
  return std::move(w.out);
}

// Reads the fields in exactly the order toBaked writes them, then unpacks the distances, composes
// the remaining glyphs and finds the ink. Sizes and counts are checked before they are used to
// index or allocate.
std::shared_ptr<Font> Font::fromBaked(const unsigned char* data, std::size_t size) {
  auto fail = [] {
    logError("font: not a baked font");
    return nullptr;
  };
  if (!data || size < 8 || std::memcmp(data, kBakedMagic, 4) != 0) return fail();
  BakedReader r{data + 4, size - 4};
  if (r.u32() != kBakedFormat) return fail();
  auto font = std::shared_ptr<Font>(new Font());
  font->bakeSize_ = r.f32();
  font->ascent_ = r.f32();
  font->descent_ = r.f32();
  font->lineGap_ = r.f32();
  const std::uint32_t aw = r.u32(), ah = r.u32(), count = r.u32();
  // The bake size is a divisor in every metric, so zero or less is refused along with empty or
  // oversized atlases.
  if (!r.ok || font->bakeSize_ <= 0 || aw == 0 || ah == 0 || aw > kMaxAtlasSide || ah > kMaxAtlasSide || count > 256)
    return fail();
  font->glyphs_.assign(256, Glyph{});
  for (std::uint32_t k = 0; k < count && r.ok; ++k) {
    const std::uint32_t cp = r.u32();
    if (cp >= 256) return fail();
    Glyph& g = font->glyphs_[cp];
    g.present = true;
    g.advance = r.f32();
    g.offMin.x = r.f32();
    g.offMin.y = r.f32();
    g.offMax.x = r.f32();
    g.offMax.y = r.f32();
    g.uvMin.x = r.f32();
    g.uvMin.y = r.f32();
    g.uvMax.x = r.f32();
    g.uvMax.y = r.f32();
  }
  const std::uint32_t recipes = r.u32();
  if (!r.ok || recipes > kMaxRecipes) return fail();
  auto rect = [&] {
    AtlasRect a;
    // Clamping to 4097 keeps the cast to int from going negative, and the value is still larger
    // than any side accepted above.
    for (int* v : {&a.x, &a.y, &a.w, &a.h}) *v = static_cast<int>(std::min<std::uint32_t>(r.u32(), kMaxAtlasSide + 1));
    r.ok = r.ok && fitsAtlas(a, static_cast<int>(aw), static_cast<int>(ah));
    return a;
  };
  for (std::uint32_t k = 0; k < recipes && r.ok; ++k) {
    GlyphRecipe recipe;
    recipe.target = rect();
    const std::uint32_t parts = r.u32();
    if (parts > kMaxParts) return fail();
    for (std::uint32_t j = 0; j < parts && r.ok; ++j) {
      GlyphRecipe::Part part;
      part.source = rect();
      part.origin.x = r.f32();
      part.origin.y = r.f32();
      recipe.parts.push_back(part);
    }
    font->recipes_.push_back(std::move(recipe));
  }
  // From here on r.left counts only distance bytes, so the header must have been read whole.
  if (!r.ok) return fail();
  const std::size_t texels = static_cast<std::size_t>(aw) * ah;
  std::vector<unsigned char> delta;
  delta.reserve(texels);
  // A literal byte may take delta one past texels; the loop then stops and the size test below
  // refuses it, so bad data cannot grow the buffer further.
  for (std::size_t i = 0; i < r.left && delta.size() <= texels;) {
    if (r.p[i] != 0) {
      delta.push_back(r.p[i++]);
      continue;
    }
    std::size_t run = 0;
    int shift = 0;
    for (++i;; ++i, shift += 7) {
      // Four length bytes at most: 28 bits are ample for the largest atlas, 4096 * 4096 = 2^24
      // texels.
      if (i >= r.left || shift > 21) return fail();
      run |= static_cast<std::size_t>(r.p[i] & 0x7f) << shift;
      if (!(r.p[i] & 0x80)) break;
    }
    ++i;
    // The writer never emits an empty run. Inside the loop delta.size() is at most texels, so the
    // subtraction cannot wrap.
    if (run == 0 || run > texels - delta.size()) return fail();
    delta.insert(delta.end(), run, 0);
  }
  if (delta.size() != texels) return fail();
  auto atlas = Texture::make(static_cast<int>(aw), static_cast<int>(ah));
  atlas->mipmaps = false;
  atlas->repeat = false;
  for (std::size_t i = 0; i < texels && atlas->hasPixels(); ++i) {
    unsigned char* t = &atlas->rgba[i * 4];
    t[0] = t[1] = t[2] = 255;
    // Texels go in rising order, so the one a row below, aw texels back, already holds its final
    // distance.
    t[3] = static_cast<unsigned char>(delta[i] + (i >= aw ? t[3 - 4 * static_cast<std::ptrdiff_t>(aw)] : 0));
  }
  // Stored order matters: a recipe may use a glyph composed by an earlier one. Ink is searched
  // only afterwards, as these rectangles are unfinished until now.
  for (const GlyphRecipe& recipe : font->recipes_) composeGlyph(*atlas, recipe);
  font->atlas_ = atlas;
  font->findInk();
  return font;
}

// Metrics are kept at bake size and scaled on request: an ascent of 27 baked at 36 gives 54 at
// size 72.
float Font::ascent(float size) const { return ascent_ * size / bakeSize_; }
float Font::descent(float size) const { return descent_ * size / bakeSize_; }
float Font::lineHeight(float size) const { return (ascent_ + descent_ + lineGap_) * size / bakeSize_; }

namespace {
// Null when even the fallback glyph is absent; callers then skip the character without advancing
// the pen.
const Font::Glyph* glyphFor(const std::vector<Font::Glyph>& glyphs, std::uint32_t cp) {
  if (cp < glyphs.size() && glyphs[cp].present) return &glyphs[cp];
  if (kFallback < glyphs.size() && glyphs[kFallback].present) return &glyphs[kFallback];
  return nullptr;
}
}  // namespace

float Font::measure(const std::string& utf8, float size) const { return measure(utf8, 0, size); }

// Stops at a newline or the end of the string. from should be the first byte of a character, or
// its stray continuation bytes each count as a fallback glyph.
float Font::measure(const std::string& utf8, std::size_t from, float size) const {
  float pen = 0;
  for (std::size_t i = from; i < utf8.size();) {
    std::uint32_t cp = nextCodePoint(utf8, i);
    if (cp == '\n') break;
    if (const Glyph* g = glyphFor(glyphs_, cp)) pen += g->advance;
  }
  return pen * size / bakeSize_;
}

std::vector<GlyphQuad> Font::layoutLine(const std::string& utf8, float size) const {
  std::vector<GlyphQuad> out;
  appendLine(utf8, 0, size, out);
  return out;
}

void Font::appendLine(const std::string& utf8, std::size_t from, float size, std::vector<GlyphQuad>& out) const {
  appendQuads(utf8, from, size, -1, out);
}

void Font::appendInkLine(const std::string& utf8, std::size_t from, float size, std::vector<GlyphQuad>& out) const {
  // Level -1 means uncut quads; it also keeps a size of zero or less out of the division.
  appendQuads(utf8, from, size, size > 0 ? inkLevelFor(bakeSize_ / size, distanceStep_) : -1, out);
}

void Font::appendQuads(const std::string& utf8, std::size_t from, float size, int inkLevel,
                       std::vector<GlyphQuad>& out) const {
  const float k = size / bakeSize_;
  float pen = 0;
  for (std::size_t i = from; i < utf8.size();) {
    std::uint32_t cp = nextCodePoint(utf8, i);
    if (cp == '\n') break;
    const Glyph* g = glyphFor(glyphs_, cp);
    if (!g) continue;
    // Glyphs without an area, such as the space, add no quad and only move the pen.
    if (g->offMax.x > g->offMin.x) {
      GlyphQuad q;
      q.min = glm::vec2(pen, 0) + g->offMin * k;
      q.max = glm::vec2(pen, 0) + g->offMax * k;
      q.uvMin = g->uvMin;
      q.uvMax = g->uvMax;
      if (inkLevel >= 0 && g->ink.known()) {
        const GlyphInk::Box& b = g->ink.box[static_cast<std::size_t>(inkLevel)];
        // Nothing of the glyph shows at this level, so its quad is dropped, but the pen must still
        // advance or the following glyphs would shift left.
        if (b.empty()) {
          pen += g->advance * k;
          continue;
        }
        // Position and uv are both linear across the cell: cut them at the same shares.
        const glm::vec2 cell(g->ink.width, g->ink.height);
        const glm::vec2 f0 = glm::vec2(b.x0, b.y0) / cell, f1 = glm::vec2(b.x1, b.y1) / cell;
        // The corners are overwritten one by one, so the shares are taken from a copy. With a cell
        // 20 texels wide and ink from 5 to 15, a quad from 10 to 20 shrinks to 12.5 to 17.5.
        const GlyphQuad whole = q;
        q.min = whole.min + (whole.max - whole.min) * f0;
        q.max = whole.min + (whole.max - whole.min) * f1;
        q.uvMin = whole.uvMin + (whole.uvMax - whole.uvMin) * f0;
        q.uvMax = whole.uvMin + (whole.uvMax - whole.uvMin) * f1;
      }
      out.push_back(q);
    }
    pen += g->advance * k;
  }
}

void Font::findInk() {
  if (!atlas_ || !atlas_->hasPixels()) return;
  // Uses the same reach as the bake, derived from bakeSize_, so that must be set before this runs.
  distanceStep_ = distanceStepBound(distanceReach(bakeSize_));
  for (Glyph& g : glyphs_)
    if (g.present && g.offMax.x > g.offMin.x) g.ink = findGlyphInk(*atlas_, g.uvMin, g.uvMax);
}

Font* defaultFont() { return Engine::get().defaultFont(); }
void setDefaultFont(std::shared_ptr<Font> font) { Engine::get().setDefaultFont(std::move(font)); }

}  // namespace eng
