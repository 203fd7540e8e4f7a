// How big the play panel's round buttons grow in landscape.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/side_buttons.h"

using namespace corridors;

TEST(SideButtons, LandscapeSizeKeepsAFingersWidth) {
  struct Case {
    float minimumPixels, scale, want;  // screen pixels, screen pixels per canvas unit, canvas units
  } cases[] = {
      {96, 0.61f, 96 / 0.61f},  // a 2x phone on its side: 34 CSS px would be too small
      {48, 0.61f, 112},         // already over the minimum: as built
      {48, 1.0f, 112},          // upright-sized canvas
      {0, 0.5f, 112},           // no minimum
      {96, 0, 112},             // no canvas scale yet
      {96, NAN, 112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimumPixels << " px at " << c.scale);
    EXPECT_NEAR(SideButtons::landscapeSize(112, c.minimumPixels, c.scale), c.want, 1e-3f);
  }
}
