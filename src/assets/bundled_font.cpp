#include "assets/bundled_font.h"

// Generated at build time from the font file (see src/CMakeLists.txt).
extern const unsigned char corridors_bundled_font[];
extern const std::size_t corridors_bundled_font_size;

std::pair<const unsigned char*, std::size_t> bundledFont() {
  return {corridors_bundled_font, corridors_bundled_font_size};
}
