// Easy level 1 in a real window, from the menu to the win: the screenshots show the
// locator under the character, the exit's tile and beacon, and the hint's chevrons.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <string>

#include "bot_planner.h"
#include "game_process.h"
#include "support/look_survey.h"

using namespace corridors;

namespace {

struct Counts {
  int locator = 0, exit = 0, hint = 0;
};

bool isHint(const glm::vec3& c) {
  const glm::vec3 v = look_survey::hsv(c);
  return v.x >= 180.0f && v.x <= 200.0f && v.y >= 0.6f && v.z >= 0.75f;
}

Counts countColours(const std::string& png) {
  Counts n;
  int w = 0, h = 0, comp = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &comp, 4);
  if (!px) return n;
  for (int i = 0; i < w * h; ++i) {
    const glm::vec3 c(px[4 * i] / 255.0f, px[4 * i + 1] / 255.0f, px[4 * i + 2] / 255.0f);
    n.locator += look_survey::isLocator(c);
    n.exit += look_survey::isExit(c);
    n.hint += isHint(c);
  }
  stbi_image_free(px);
  return n;
}

TEST(WindowRun, EasyOneFromTheMenuToTheWinShowsTheLocatorTheExitAndTheHint) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa and libdbus keep memory to exit
  std::optional<bot::Grid> grid = bot::loadGrid(0, 1);
  ASSERT_TRUE(grid);
  std::optional<std::vector<bot::Slide>> plan = bot::planSlides(*grid, grid->begin);
  ASSERT_TRUE(plan);
  const std::string dir = bot::freshDir("window-win");
  std::string s =
      "frames 30\npress ButtonEasy\nframes 3\npress Level 1\nwait " + std::to_string(bot::kStartSeconds) + "\n";
  s += "screenshot " + dir + "/start.png\n";
  s += "press ButtonShowHintList\nframes 20\nscreenshot " + dir + "/hint.png\nstate\n";
  // The walk on a small screen (a software renderer pays for every pixel), the win full size.
  s += "screen 180 320\n" + bot::playLines(*plan, bot::Input::Keys) + "screen 720 1280\n";
  s += "wait " + std::to_string(bot::kWinPanelSeconds) + "\nscreenshot " + dir + "/win.png\nstate\n";
  const std::string script = bot::writeText(dir + "/play.txt", s);
  bot::ProcessResult run = bot::runProcess(
      {bot::gameBinary(), "--data-dir", dir + "/data", "--set", "ads.enabled=false", "--script", script}, 300);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto states = bot::stateLines(run.out);
  ASSERT_EQ(states.size(), 2u) << run.out;
  EXPECT_EQ(states[0]["hintMarkersShown"], true);
  EXPECT_EQ(states[1]["panels"]["win"], true) << states[1]["player"].dump();

  const Counts start = countColours(dir + "/start.png"), hint = countColours(dir + "/hint.png");
  EXPECT_GE(start.locator, 300) << "the locator in " << dir << "/start.png";
  EXPECT_GE(start.exit, 400) << "the exit in " << dir << "/start.png";
  EXPECT_LT(start.hint, 50) << "no chevrons before the hint";
  EXPECT_GE(hint.hint, 149 * 20) << "the chevrons in " << dir << "/hint.png";
  EXPECT_GE(hint.locator, 300);
}

}  // namespace
