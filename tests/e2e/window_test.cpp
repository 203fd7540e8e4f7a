// The windowed binary under a display: a scripted run renders and writes a screenshot.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "run_game.h"

namespace {

TEST(Window, ScriptedRunWritesAScreenshotOfTheWindow) {
  // Without a display the test is skipped, not failed.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
  std::string dir = freshDir("window");
  std::string png = dir + "/shot.png";
  std::string script = writeFile(dir, "s.txt", "frames 30\nscreenshot " + png + "\nstate\n");
  GameRun r = runGame("--data-dir " + dir + "/data --script " + script, "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(std::filesystem::exists(png)) << r.out << r.err;
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds, so every pixel below takes four bytes.
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  // The run passes no window size, so this is the size the binary chooses by itself.
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  int distinct = 0;
  // Compares each pixel from the second on (i = 4) with the first, leaving alpha out, and stops at
  // the first difference.
  for (int i = 4; i < w * h * 4 && distinct == 0; i += 4)
    if (px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2]) distinct = 1;
  stbi_image_free(px);
  EXPECT_EQ(distinct, 1) << "the screenshot is a single colour";
}

// A window asked far larger than the display opens within its usable area, and says so.
TEST(Window, ASizeAboveTheDisplayIsFittedToItWithALogLine) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
  std::string dir = freshDir("window-huge");
  std::string script = writeFile(dir, "s.txt", "frames 3\nstate\n");
  GameRun r =
      runGame("--data-dir " + dir + "/data --set window.width=16384 --set window.height=16384 --script " + script,
              "ASAN_OPTIONS=detect_leaks=0");
  // A size that does not fit is adjusted and logged; it does not make the run fail.
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The text is matched only up to "usable area", because what follows may depend on the display.
  EXPECT_NE(r.out.find("log: window: 16384 x 16384 does not fit the display's usable area"), std::string::npos)
      << r.out;
}

}  // namespace
