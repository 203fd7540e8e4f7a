#include <gtest/gtest.h>

#include "engine/input.h"

namespace {

using eng::Input;
using eng::TouchPhase;

TEST(Input, PhasesAndMovementAcrossFrames) {
  Input in;
  in.pointerDown(0, {10, 10});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
  in.pointerMove(0, {15, 12});
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(5, 2));
  in.pointerUp(0, {20, 12});
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.getTouch(0).position, glm::vec2(20, 12));
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, DownAndUpInOneFrameStillShowBeganThenEnded) {
  Input in;
  in.pointerDown(1, {5, 5});
  in.pointerUp(1, {5, 5});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
}

TEST(Input, KeysLastOneFrameAndFingersKeepTheirOrder) {
  Input in;
  in.keyDown(eng::Key::Space);
  in.pointerDown(7, {1, 1});
  in.pointerDown(2, {2, 2});
  in.beginFrame();
  EXPECT_TRUE(in.getKeyDown(eng::Key::Space));
  EXPECT_EQ(in.getTouch(0).fingerId, 7);
  EXPECT_EQ(in.getTouch(1).fingerId, 2);
  in.pointerCancel(7);
  in.beginFrame();
  EXPECT_FALSE(in.getKeyDown(eng::Key::Space));
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
