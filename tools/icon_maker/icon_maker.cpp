// icon_maker SIZE SHAPE OUT.png [SIZE SHAPE OUT.png ...]: writes the game's icon (see
// assets/app_icon.h) as PNG files at build time, for the page's manifest and the desktop's
// hicolor theme. SHAPE is "any" or "maskable". Missing folders are made.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/app_icon.h"
#include "engine/image.h"

using namespace corridors;

namespace {

int usage() {
  std::fprintf(stderr, "usage: icon_maker SIZE any|maskable OUT.png [SIZE any|maskable OUT.png ...]\n");
  return 2;
}

bool parseSize(const std::string& text, int& size) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  size = std::atoi(text.c_str());
  return size >= 16 && size <= 1024;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (argc - 1) % 3 != 0) return usage();
  for (int i = 1; i < argc; i += 3) {
    int size = 0;
    AppIconShape shape{};
    if (!parseSize(argv[i], size)) {
      std::fprintf(stderr, "icon_maker: the size must be 16 to 1024 pixels, not '%s'\n", argv[i]);
      return 2;
    }
    if (!appIconShapeFromName(argv[i + 1], shape)) {
      std::fprintf(stderr, "icon_maker: the shape must be any or maskable, not '%s'\n", argv[i + 1]);
      return 2;
    }
    const std::string png = eng::encodePng(paintAppIcon(size, shape));
    const std::filesystem::path out = argv[i + 2];
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    file.close();
    if (png.empty() || !file) {
      std::fprintf(stderr, "icon_maker: cannot write %s\n", out.string().c_str());
      return 1;
    }
  }
  return 0;
}
