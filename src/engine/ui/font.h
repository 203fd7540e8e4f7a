#pragma once
// Text from a glyph atlas baked with stb_truetype (signed-distance glyphs, so one
// atlas serves every size). Baking takes a good part of a second, so the game's font is
// baked once at build time (toBaked) and only read back at start (fromBaked).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"
#include "engine/ui/glyph_compose.h"
#include "engine/ui/glyph_ink.h"

namespace eng {

struct GlyphQuad {
  glm::vec2 min, max;      // pixels, origin bottom-left, relative to the pen start on the baseline
  glm::vec2 uvMin, uvMax;  // atlas coordinates (0..1, v up)
};

class Font {
 public:
  // The game's bake: at 36 pixels per em the largest text drawn (a title of about 150
  // pixels on a phone) keeps its outline, and the atlas fits 512 x 512.
  static constexpr float kBakeSize = 36.0f;
  // Bakes printable ASCII and Latin-1 at bakeSize pixels. Null (and an error line) on bad data.
  static std::shared_ptr<Font> load(const unsigned char* data, std::size_t size, float bakeSize = kBakeSize);
  // A baked font as bytes (metrics, glyphs, the atlas's distances), and back. fromBaked
  // gives null and an error line on data that is not exactly such bytes.
  std::vector<unsigned char> toBaked() const;
  static std::shared_ptr<Font> fromBaked(const unsigned char* data, std::size_t size);
  // How far the distances reach either side of the outline, in texels: an eighth of an em.
  static float distanceReach(float bakeSize) { return bakeSize / 8.0f > 2.0f ? bakeSize / 8.0f : 2.0f; }

  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  float ascent(float size) const;   // above the baseline
  float descent(float size) const;  // below the baseline (positive)
  float lineHeight(float size) const;
  float measure(const std::string& utf8, float size) const;  // width of one line
  // Quads of one line at the given size; pen starts at (0, 0) on the baseline.
  std::vector<GlyphQuad> layoutLine(const std::string& utf8, float size) const;
  // The line that starts at byte `from`: its width, and its quads appended to `out`.
  float measure(const std::string& utf8, std::size_t from, float size) const;
  void appendLine(const std::string& utf8, std::size_t from, float size, std::vector<GlyphQuad>& out) const;
  // The same quads cut to the part of each glyph the text shader can show at that size
  // (glyph_ink.h): what the UI draws. Glyphs with nothing to show there are left out.
  void appendInkLine(const std::string& utf8, std::size_t from, float size, std::vector<GlyphQuad>& out) const;

  struct Glyph {
    glm::vec2 offMin{0}, offMax{0};  // at bake size, y up, relative to pen on baseline
    glm::vec2 uvMin{0}, uvMax{0};
    float advance = 0;
    bool present = false;
    GlyphInk ink;
  };

 private:
  std::shared_ptr<Texture> atlas_;
  std::vector<Glyph> glyphs_;         // by code point 0..255
  std::vector<GlyphRecipe> recipes_;  // composed glyphs, each after the ones it is made of
  float bakeSize_ = kBakeSize, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int distanceStep_ = 255;  // distanceStepBound of the atlas
  // Once the atlas holds its distances: every glyph's ink.
  void findInk();
  void appendQuads(const std::string& utf8, std::size_t from, float size, int inkLevel,
                   std::vector<GlyphQuad>& out) const;
  friend class FontBaker;
};

Font* defaultFont();
void setDefaultFont(std::shared_ptr<Font> font);

}  // namespace eng
