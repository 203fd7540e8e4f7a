#include "assets/bundled_font.h"

#include <cstddef>

extern const unsigned char corridors_bundled_font[];
extern const std::size_t corridors_bundled_font_size;

namespace corridors {

// Generated at build time from the font file (see src/CMakeLists.txt).

const std::shared_ptr<eng::Font>& bundledFont() {
  static const std::shared_ptr<eng::Font> font =
      eng::Font::fromBaked(corridors_bundled_font, corridors_bundled_font_size);
  return font;
}

void installBundledFont() {
  if (!eng::defaultFont()) eng::setDefaultFont(bundledFont());
}

}  // namespace corridors
