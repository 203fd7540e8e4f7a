#include "assets/bundled_font.h"

#include <cstddef>

#include "engine/render/texture.h"

extern const unsigned char corridors_bundled_font[];
extern const std::size_t corridors_bundled_font_size;

namespace corridors {

// Generated at build time from the font file (see src/CMakeLists.txt).

// One for the whole process, or two: a context that keeps no pixels has an atlas of its own,
// so one that does never draws from an empty one.
const std::shared_ptr<eng::Font>& bundledFont() {
  if (eng::Texture::pixelsKept()) {
    static const std::shared_ptr<eng::Font> font =
        eng::Font::fromBaked(corridors_bundled_font, corridors_bundled_font_size);
    return font;
  }
  static const std::shared_ptr<eng::Font> bare =
      eng::Font::fromBaked(corridors_bundled_font, corridors_bundled_font_size);
  return bare;
}

void installBundledFont() {
  if (!eng::defaultFont()) eng::setDefaultFont(bundledFont());
}

}  // namespace corridors
