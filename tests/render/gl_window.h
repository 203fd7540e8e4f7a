#pragma once
// A real window with the GL ES renderer, for the tests that draw. They need a display
// (CI runs them under Xvfb) and skip without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/image.h"
#include "platform/gles/gles_renderer.h"
#include "platform/sdl/sdl_platform.h"

namespace render_test {

inline bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

class GlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY (run under xvfb-run -a -s '-screen 0 720x1280x24')";
    eng::sdl::WindowOptions o;
    o.vsync = false;
    o.samples = samples;
    o.readableFrames = readableFrames;
    std::string error;
    ASSERT_TRUE(platform.open(o, error)) << error;
    renderer = platform.glesRenderer();
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override { platform.close(); }

  eng::Image frame() {
    eng::Image img;
    EXPECT_TRUE(renderer->readPixels(img));
    return img;
  }
  // A pixel of a read-back image; y counts from the bottom like screen coordinates.
  static glm::ivec4 pixel(const eng::Image& img, int x, int y) {
    y = img.height - 1 - y;
    const unsigned char* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  static std::string outputPath(const std::string& name) {
    const char* dir = std::getenv("CORRIDORS_BINARY_DIR");
    return (std::filesystem::path(dir && *dir ? dir : std::filesystem::temp_directory_path().string()) / name).string();
  }

  int samples = -1;            // the game's choice unless a fixture sets it before SetUp
  bool readableFrames = true;  // false: drawn straight into the window, read before the swap
  eng::sdl::SdlPlatform platform;
  eng::gles::GlesRenderer* renderer = nullptr;
};

}  // namespace render_test
