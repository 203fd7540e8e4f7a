#include "platform/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, ASizeAboveTheUsableAreaShrinksKeepingItsShape) {
  struct Case {
    glm::ivec2 requested, usable, want;
  } cases[] = {
      {{720, 1280}, {1920, 1040}, {585, 1040}},   // a landscape desktop: fits by height
      {{16384, 16384}, {720, 1280}, {720, 720}},  // far too large: square stays square
      {{720, 1280}, {720, 1280}, {720, 1280}},    // exactly fits
      {{400, 300}, {1920, 1080}, {400, 300}},     // smaller: untouched
      {{720, 1280}, {0, 0}, {720, 1280}},         // usable area unknown
      {{100000, 1}, {720, 1280}, {720, 1}},       // never below one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.requested.x << " x " << c.requested.y);
    EXPECT_EQ(eng::sdl::fitWindowSize(c.requested, c.usable), c.want);
  }
}

}  // namespace
