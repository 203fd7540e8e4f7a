// How the play scene reads in a 720 x 1280 window, as bench/run figure lines: the smallest
// locator and exit areas, the weakest contrasts and the maze's span over every
// difficulty, view and material (tests/support/look_survey.h measures them; the render
// tests hold them to the same budgets). For a floor (at least BUDGET) the ratio is
// BUDGET / VALUE, so above 1 still means the figure misses.
// Needs a display; bench/run starts Xvfb: xvfb-run -a -s '-screen 0 720x1280x24'.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "../tests/support/look_survey.h"
#include "platform/sdl/sdl_platform.h"

using namespace corridors;

namespace {

void figure(const char* name, double value, const char* unit, double budget, bool floor) {
  std::printf("figure %s %.3f %s %.3f\n", name, value, unit, budget);
  const double ratio = floor ? (value > 0 ? budget / value : 99.0) : value / budget;
  std::printf("figure %s_ratio %.3f ratio 1\n", name, ratio);
}

}  // namespace

int main() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("bench_look_figures: skipped, it needs a DISPLAY (xvfb-run -a -s '-screen 0 720x1280x24' ...)\n");
    return 0;
  }
  eng::setLogSink([](eng::LogLevel, const std::string&) {});
  eng::sdl::SdlPlatform platform;
  eng::sdl::WindowOptions o;
  o.vsync = false;
  std::string error;
  if (!platform.open(o, error)) {
    std::fprintf(stderr, "bench_look_figures: %s\n", error.c_str());
    return 1;
  }
  look_survey::freshGame(platform.makeServices("", true));
  eng::Engine::get().setRenderer(platform.renderer());
  const auto all = look_survey::survey();
  eng::Engine::get().setRenderer(nullptr);
  eng::Engine::destroy();
  platform.close();
  if (all.empty()) return 1;

  double locatorArea = 1e9, locatorContrast = 1e9, exitArea = 1e9, wallContrast = 1e9, width = 1e9, offset = 0;
  for (const auto& f : all) {
    if (f.mode == 2 && f.view == 2) locatorArea = std::min(locatorArea, f.locatorArea);
    if (f.mode == 2) exitArea = std::min(exitArea, f.exitArea);
    if (f.view == 2) width = std::min(width, f.widthShare);
    locatorContrast = std::min(locatorContrast, f.locatorContrast);
    wallContrast = std::min(wallContrast, f.wallContrast);
    offset = std::max(offset, std::fabs(f.centreOffset));
  }
  figure("look_locator_area_hard_view2", locatorArea, "px2", 300, true);
  figure("look_locator_contrast", locatorContrast, "x", 3, true);
  figure("look_exit_area_hard", exitArea, "px2", 400, true);
  figure("look_wall_top_contrast", wallContrast, "x", 3, true);
  figure("look_maze_width_share_view2", width, "share", 0.9, true);
  figure("look_maze_centre_offset", offset, "share", 0.06, false);
  return 0;
}
