// The settings panel through the real binary: set in one run, still set in the next, and
// high contrast measured on a window screenshot.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_game.h"

namespace {

TEST(SettingsRun, ChosenInOneRunStillSetInTheNextAndInPlay) {
  const std::string dir = freshDir("settings_run");
  const std::string data = dir + "/data";
  // Slider SliderMusic lies at x 92..628, y 932..1020 on the 720 x 1280 screen.
  std::string first = writeFile(dir, "first.txt",
                                "frames 3\npress ButtonSettings\nframes 15\n"
                                "swipe 600 976 360 976\n"
                                "press ButtonJoystickRight\npress ButtonHighContrast\npress ButtonReducedMotion\n"
                                "frames 2\nstate\n");
  GameRun a = runGame("--headless --data-dir " + data + " --set ads.enabled=false --script " + first);
  ASSERT_EQ(a.exitCode, 0) << a.out << a.err;
  auto sa = states(a.out);
  ASSERT_EQ(sa.size(), 1u) << a.out;
  EXPECT_TRUE(sa[0]["settingsPanel"]);
  EXPECT_EQ(sa[0]["settings"]["musicVolume"], 50);
  EXPECT_EQ(sa[0]["settings"]["joystickSide"], "right");
  EXPECT_EQ(sa[0]["store"]["SETTINGS_MUSIC_VOLUME"], 50);
  EXPECT_EQ(sa[0]["store"]["SETTINGS_HIGH_CONTRAST"], 1);
  EXPECT_TRUE(sa[0]["sliders"].contains("SliderSFX"));

  // The next run (also with the config asking for the left side: the player's choice wins).
  std::string second = writeFile(dir, "second.txt", "frames 3\nstate\n");
  GameRun b = runGame("--headless --data-dir " + data +
                      " --set ads.enabled=false --set controls.joystick_side=left "
                      "--scene Scene --mode 0 --level 1 --script " +
                      second);
  ASSERT_EQ(b.exitCode, 0) << b.out << b.err;
  auto sb = states(b.out);
  ASSERT_EQ(sb.size(), 1u) << b.out;
  EXPECT_EQ(sb[0]["settings"], sa[0]["settings"]);
  EXPECT_FALSE(sb[0]["settingsPanel"]);
}

// Relative luminance (WCAG) of an sRGB pixel.
double luminance(const unsigned char* p) {
  auto lin = [](double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

TEST(SettingsRun, HighContrastPlayMeasuresSevenToOneOnScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
  const std::string dir = freshDir("settings_contrast");
  const std::string panel = dir + "/panel.png", play = dir + "/play.png";
  std::string script = writeFile(dir, "s.txt",
                                 "frames 3\npress ButtonSettings\nframes 15\npress ButtonHighContrast\n"
                                 "press ButtonReducedMotion\nframes 15\n"
                                 "screenshot " +
                                     panel +
                                     "\npress ButtonSettingsClose\npress ButtonEasy\n"
                                     "press Level 1\nwait 2.5\nscreenshot " +
                                     play + "\nstate\n");
  GameRun r =
      runGame("--data-dir " + dir + "/data --set ads.enabled=false --script " + script, "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(std::filesystem::exists(panel));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(play.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  // The maze's middle in the start view (reduced motion: the flight is over) (rows from the top): walls and floor only.
  std::vector<double> lum;
  for (int y = h * 42 / 100; y < h * 62 / 100; ++y)
    for (int x = w * 25 / 100; x < w * 75 / 100; ++x) lum.push_back(luminance(px + (y * w + x) * 4));
  stbi_image_free(px);
  std::sort(lum.begin(), lum.end());
  // The darker quarter is floor, the lighter quarter wall; compare their middles.
  const double floorL = lum[lum.size() / 8], wallL = lum[lum.size() * 7 / 8];
  const double ratio = (wallL + 0.05) / (floorL + 0.05);
  EXPECT_GE(ratio, 7.0) << "floor " << floorL << ", wall " << wallL;
  std::printf("high contrast on screen: wall %.3f, floor %.4f, ratio %.1f:1\n", wallL, floorL, ratio);
}

}  // namespace
