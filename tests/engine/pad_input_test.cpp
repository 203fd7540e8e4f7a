// Controller input: names, one-frame presses, the left stick read as the d-pad, and
// readings a faulty device sends moving nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input.h"

namespace {

using eng::Input;
using eng::PadButton;

TEST(PadInput, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) {
    PadButton b;
    ASSERT_TRUE(eng::padButtonFromName(eng::padButtonName(static_cast<PadButton>(i)), b));
    EXPECT_EQ(static_cast<int>(b), i);
  }
  PadButton b;
  EXPECT_FALSE(eng::padButtonFromName("dpadup", b));
  EXPECT_FALSE(eng::padButtonFromName("Select", b));
}

TEST(PadInput, AButtonIsDownForOneFrameAndMarksThePadAsLastUsedUntilAKeyOrTouch) {
  Input in;
  in.padDown(PadButton::X);
  in.beginFrame();
  EXPECT_TRUE(in.getPadDown(PadButton::X));
  EXPECT_FALSE(in.getPadDown(PadButton::Y));
  EXPECT_TRUE(in.padLastUsed());
  in.beginFrame();
  EXPECT_FALSE(in.getPadDown(PadButton::X));
  EXPECT_TRUE(in.padLastUsed());
  in.keyDown(eng::Key::W);
  in.beginFrame();
  EXPECT_FALSE(in.padLastUsed());
  in.padDown(PadButton::A);
  in.beginFrame();
  in.pointerDown(0, {1, 1});
  in.beginFrame();
  EXPECT_FALSE(in.padLastUsed());
  // Blocked (a full-screen advert): the game sees nothing, the UI still does.
  in.padDown(PadButton::A);
  in.setBlocked(true);
  in.beginFrame();
  EXPECT_FALSE(in.getPadDown(PadButton::A));
  EXPECT_TRUE(in.rawPadDown(PadButton::A));
}

// Each row: stick readings, one per frame, and the d-pad button pressed in each frame
// (Count: none).
struct StickCase {
  const char* what;
  std::vector<glm::vec2> readings;
  std::vector<PadButton> pressed;
};

TEST(PadInput, TheStickPressesADirectionOnceWhenItEntersIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const PadButton none = PadButton::Count;
  const StickCase cases[] = {
      {"right, held", {{0.9f, 0}, {1, 0.1f}, {0.8f, 0}}, {PadButton::DPadRight, none, none}},
      {"y runs downward", {{0, 0.9f}, {0, 0}, {0, -0.9f}}, {PadButton::DPadDown, none, PadButton::DPadUp}},
      {"dead zone", {{0.2f, 0.2f}, {-0.45f, 0}}, {none, none}},
      {"between press and release keeps the hold",
       {{-0.9f, 0}, {-0.4f, 0}, {-0.9f, 0}},
       {PadButton::DPadLeft, none, none}},
      {"back to centre, then again",
       {{0.9f, 0}, {0.1f, 0}, {0.9f, 0}},
       {PadButton::DPadRight, none, PadButton::DPadRight}},
      {"turning to another direction", {{0.9f, 0}, {0.2f, 0.9f}}, {PadButton::DPadRight, PadButton::DPadDown}},
      {"the larger axis wins", {{0.6f, -0.7f}}, {PadButton::DPadUp}},
      {"NaN moves nothing", {{nan, 0}, {0, nan}}, {none, none}},
      {"infinity moves nothing", {{inf, 0}, {0, -inf}}, {none, none}},
      {"out of range moves nothing", {{3.0f, 0}, {0, -1.5f}, {40000.0f, 0}}, {none, none, none}},
      {"garbage keeps the stick's state", {{0.9f, 0}, {nan, nan}, {0.9f, 0}}, {PadButton::DPadRight, none, none}},
      {"garbage is no centring", {{0, 0.9f}, {2.0f, 0}, {0, 0.9f}}, {PadButton::DPadDown, none, none}},
  };
  for (const StickCase& c : cases) {
    Input in;
    ASSERT_EQ(c.readings.size(), c.pressed.size()) << c.what;
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
      in.padStick(c.readings[i].x, c.readings[i].y);
      in.beginFrame();
      for (PadButton d : {PadButton::DPadUp, PadButton::DPadDown, PadButton::DPadLeft, PadButton::DPadRight})
        EXPECT_EQ(in.getPadDown(d), d == c.pressed[i]) << c.what << ", reading " << i << ", " << eng::padButtonName(d);
    }
  }
}

}  // namespace
