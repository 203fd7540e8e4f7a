// font_baker IN.ttf OUT [SIZE]: bakes the game's distance-field glyph atlas once, at build time,
// so the program starts without rasterising a font (see engine/ui/font.h).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/ui/font.h"

// Loads the whole font into memory, has eng::Font bake it and writes the bytes out, stopping at
// the first failure: exit code 2 for bad arguments, 1 for an unusable file or font.
int main(int argc, char** argv) {
  const float size = argc == 4 ? std::strtof(argv[3], nullptr) : eng::Font::kBakeSize;
  // The negated range also refuses NaN; text that is no number becomes 0 and fails too.
  if ((argc != 3 && argc != 4) || !(size >= 8 && size <= 128)) {
    std::fprintf(stderr, "usage: font_baker IN.ttf OUT [SIZE]   (SIZE: pixels per em, 8 to 128)\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && !in) {
    std::fprintf(stderr, "font_baker: cannot read %s\n", argv[1]);
    return 1;
  }
  auto font = eng::Font::load(ttf.data(), ttf.size(), size);
  if (!font) {
    std::fprintf(stderr, "font_baker: %s is not a usable TrueType font\n", argv[1]);
    return 1;
  }
  const std::vector<unsigned char> baked = font->toBaked();
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(baked.data()), static_cast<std::streamsize>(baked.size()));
  // Closing flushes the buffer, so a late write error still shows in the check below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "font_baker: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
