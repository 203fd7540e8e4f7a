/*
 * Drives an Input by hand through pointer and key events and checks what each frame then reports.
 * Events are queued between frames and become visible at the next beginFrame(), which also
 * advances phases and drops touches that ended the frame before. Capturing and blocking act on the
 * game's view of the touches at once, without waiting for a new frame.
 */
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
  // The delta is measured from the last frame's position: (15, 12) - (10, 10) = (5, 2).
  EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(5, 2));
  in.pointerUp(0, {20, 12});
  in.beginFrame();
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.getTouch(0).position, glm::vec2(20, 12));
  // An ended touch is listed for one frame, then removed.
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
  // The release was held back a frame, so a quick tap shows both phases even though no new event
  // came in.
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
  // A cancelled finger still holds its place for this frame, so index 0 is finger 7 and not finger
  // 2.
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
}

// A finger the UI took stays out of the game's list up to and including its end; the
// others keep their order, and the same id used again afterwards is the game's.
TEST(Input, CapturedFingersAreHiddenFromTheGameUntilTheyEnd) {
  Input in;
  in.pointerDown(4, {1, 1});
  in.pointerDown(5, {2, 2});
  in.beginFrame();
  in.capture(4);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).fingerId, 5);
  EXPECT_EQ(in.rawTouches().size(), 2u) << "the UI still sees it";
  in.pointerUp(4, {3, 3});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1) << "its end too stays the UI's";
  EXPECT_EQ(in.getTouch(0).fingerId, 5);
  // The capture outlasts the release, because the frame that reports the end must be hidden as
  // well. The new press of id 4 is what shows it gone below.
  EXPECT_TRUE(in.captured(4));
  in.pointerDown(4, {6, 6});
  in.beginFrame();
  EXPECT_FALSE(in.captured(4));
  ASSERT_EQ(in.touchCount(), 2);
  // The reused id counts as a new finger and is listed after finger 5, which never lifted.
  EXPECT_EQ(in.getTouch(1).fingerId, 4);
  EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Began);
  in.setBlocked(true);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, AnyKeyButEscapeShowsAKeyboardIsInUse) {
  Input in;
  in.keyDown(eng::Key::Escape);  // also a phone's back button
  in.beginFrame();
  EXPECT_FALSE(in.keyboardUsed());
  in.keyDown(eng::Key::Left);
  in.beginFrame();
  // The second frame has no key event, so the flag must be remembered and not read from the keys
  // of the current frame.
  in.beginFrame();
  EXPECT_TRUE(in.keyboardUsed());
  in.clear();
  EXPECT_TRUE(in.keyboardUsed()) << "for the whole run";
}

}  // namespace
