// How the play scene reads on a 720 x 1280 screen, measured from rendered frames of every
// difficulty, both views and the four level materials (see support/look_survey.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "look_window.h"

using namespace corridors;

namespace {

class LookFigures : public render_test::LookWindow {
 protected:
  LookFigures() : LookWindow("look-data") {}
};

// The locator, the exit, the walls and the maze's span, in every difficulty, view and
// material: one window, 24 frames.
TEST_F(LookFigures, EveryViewShowsTheCharacterTheExitAndTheWalls) {
  const std::vector<look_survey::ViewFigures> all = look_survey::survey();
  ASSERT_EQ(all.size(), 24u);
  for (const auto& f : all) {
    SCOPED_TRACE(testing::Message() << "mode " << f.mode << " level " << f.level << " view " << f.view);
    std::printf(
        "mode %d level %d view %d: locator %.0f px2 %.2f:1, exit %.0f px2, walls %.2f:1, width %.3f, centre %+.3f\n",
        f.mode, f.level, f.view, f.locatorArea, f.locatorContrast, f.exitArea, f.wallContrast, f.widthShare,
        f.centreOffset);
    EXPECT_GE(f.floorSpots, 10);
    EXPECT_GE(f.wallSpots, 10);
    EXPECT_GE(f.locatorArea, 300.0);
    EXPECT_GE(f.locatorContrast, 3.0);
    EXPECT_GE(f.exitArea, 400.0);
    EXPECT_GE(f.wallContrast, 3.0);
    if (f.view == 2) {
      EXPECT_GE(f.widthShare, 0.90);
    }
    EXPECT_LE(std::fabs(f.centreOffset), 0.06);
  }
}

}  // namespace
