// Two-finger zoom on a camera object of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/pinch_zoom.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"

using namespace corridors;

namespace {

class PinchZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::reset();
    eng::GameObject* proto = eng::GameObject::createTemplate("Zoom Camera");
    proto->addComponent<eng::Camera>();
    auto* z = proto->addComponent<PinchZoom>();
    z->minfieldOfView = 10.0f;  // whatever the set-up says, creation forces 50..120
    z->maxfieldOfView = 170.0f;
    zoom = eng::instantiate(static_cast<const PinchZoom*>(z));
    cam = zoom->gameObject()->getComponent<eng::Camera>();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::get().step(1.0f / 60.0f);
  }
  // `fingers` fingers down on a row `from` pixels apart, then moved to `to` apart in one frame.
  void pinch(int fingers, float from, float to) {
    auto x = [](int i, float gap) { return 360.0f + (static_cast<float>(i) - 0.5f) * gap; };
    last.clear();
    for (int i = 0; i < fingers; ++i) eng::input().pointerDown(i, {x(i, from), 600.0f});
    step();
    for (int i = 0; i < fingers; ++i) {
      last.push_back({x(i, to), 600.0f});
      eng::input().pointerMove(i, last.back());
    }
    step();
  }
  // Lifted where they are, so the lift itself is no pinch.
  void lift(int fingers) {
    for (int i = 0; i < fingers; ++i) eng::input().pointerUp(i, last[static_cast<std::size_t>(i)]);
  }
  std::vector<glm::vec2> last;
  eng::LogCapture log;
  PinchZoom* zoom = nullptr;
  eng::Camera* cam = nullptr;
};

TEST_F(PinchZoomTest, ChangeOfFingerDistanceZoomsWithinTheLimits) {
  EXPECT_EQ(zoom->minfieldOfView, 50.0f);
  EXPECT_EQ(zoom->maxfieldOfView, 120.0f);
  EXPECT_EQ(PinchZoom::instance, zoom);
  struct Case {
    float fov, from, to, want;
  } cases[] = {
      {60, 200, 190, 65},    // 10 px closer: wider
      {60, 200, 210, 55},    // 10 px apart: narrower
      {118, 200, 190, 120},  // clamped at the top
      {52, 200, 210, 50},    // and at the bottom
      {30, 200, 200, 50},    // a pinch pulls a field of view outside the limits back in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fov);
    cam->fieldOfView = c.fov;
    pinch(2, c.from, c.to);
    EXPECT_NEAR(cam->fieldOfView, c.want, 1e-4f);
    EXPECT_TRUE(zoom->isInStatezoom);
    lift(2);
    step(4);
  }
  EXPECT_TRUE(log.contains("11111111111"));
  EXPECT_TRUE(log.contains("33333333333333"));
  EXPECT_FALSE(log.contains("22222222222222"));
}

TEST_F(PinchZoomTest, OrthographicSizeNeverDropsBelowATenth) {
  cam->orthographic = true;
  cam->orthographicSize = 3.0f;
  pinch(2, 200, 196);  // 4 px closer: +2
  EXPECT_NEAR(cam->orthographicSize, 5.0f, 1e-4f);
  lift(2);
  step(4);
  pinch(2, 100, 300);
  EXPECT_NEAR(cam->orthographicSize, 0.1f, 1e-6f);
  EXPECT_TRUE(log.contains("22222222222222"));
}

// Distances whose lengths overflow (a hostile script, a broken touch driver) zoom
// nothing: the view stays a finite number within its limits.
TEST_F(PinchZoomTest, AbsurdFingerDistancesLeaveTheViewAsItWas) {
  struct Case {
    float from, to;
  } cases[] = {{1, 1e30f}, {1e30f, 1}, {1e38f, 3e38f}, {3e38f, -3e38f}};
  for (bool ortho : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (ortho ? "orthographic " : "perspective ") << c.from << " to " << c.to);
      cam->orthographic = ortho;
      cam->fieldOfView = 60;
      cam->orthographicSize = 3;
      pinch(2, c.from, c.to);
      EXPECT_EQ(cam->fieldOfView, 60.0f);
      EXPECT_EQ(cam->orthographicSize, 3.0f);
      lift(2);
      step(4);
    }
  }
  pinch(2, 200, 190);  // and the next sane pinch zooms as ever
  EXPECT_NEAR(cam->orthographicSize, 8.0f, 1e-4f);
}

TEST_F(PinchZoomTest, OneOrThreeFingersNeitherZoomNorEndAPinch) {
  for (int fingers : {1, 3}) {
    SCOPED_TRACE(fingers);
    log.clear();
    cam->fieldOfView = 60;
    pinch(fingers, 200, 100);
    EXPECT_EQ(cam->fieldOfView, 60.0f);
    EXPECT_FALSE(zoom->isInStatezoom);
    EXPECT_FALSE(log.contains("11111111111"));
    lift(fingers);
    step(2);
  }
  // A pinch going on when a third finger lands stays a pinch.
  pinch(2, 200, 190);
  eng::input().pointerDown(2, {100, 100});
  step(3);
  EXPECT_TRUE(zoom->isInStatezoom);
}

// The flag clears at the end of the frame after the first frame without touches.
TEST_F(PinchZoomTest, PinchStateEndsTwoFrameEndsAfterTheFingersLift) {
  pinch(2, 200, 180);
  lift(2);
  step();  // the fingers' last frame (Ended)
  EXPECT_TRUE(zoom->isInStatezoom);
  step();  // the first frame without touches: the reset starts
  EXPECT_TRUE(zoom->isInStatezoom);
  step();  // ends at this frame's end
  EXPECT_FALSE(zoom->isInStatezoom);
}

TEST_F(PinchZoomTest, ResetOriginalCameraPutsTheFieldOfViewBackToSeventy) {
  cam->fieldOfView = 100;
  zoom->ResetOriginalCamera();
  EXPECT_EQ(cam->fieldOfView, 70.0f);
}

// The same finger travel in millimetres zooms the same on every screen; on a phone the
// whole range takes about a quarter of the screen's width.
TEST(PinchZoomSpeed, ScalesWithTheScreensDensity) {
  struct Case {
    float dpi, screenPixels;  // the screen's density and width in its pixels
    bool phone;
  } cases[] = {
      {160, 390, true},    // a 390-point phone at 1x (also the unknown density)
      {480, 1170, true},   // the same phone at 3x
      {420, 1080, true},   // a 1080-pixel Android phone
      {264, 1536, false},  // a tablet
      {96, 720, false},    // a desktop window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const float speed = PinchZoom::speedForScreen(c.dpi);
    EXPECT_NEAR(speed * c.dpi / 25.4f, 70.0f / 15.5f, 1e-3f);  // degrees per millimetre
    const float share = 70.0f / speed / c.screenPixels;        // of the width for 50..120
    if (c.phone) {
      EXPECT_NEAR(share, 0.25f, 0.03f);
    }
  }
  for (float unknown : {0.0f, -1.0f, NAN})
    EXPECT_EQ(PinchZoom::speedForScreen(unknown), PinchZoom::speedForScreen(160));
}

TEST_F(PinchZoomTest, DoubleTapOnTheMazePutsTheViewsFieldOfViewBack) {
  auto tap = [&](glm::vec2 at, glm::vec2 upAt, int downFrames) {
    eng::input().pointerDown(7, at);
    step();
    eng::input().pointerMove(7, upAt);
    step(downFrames);
    eng::input().pointerUp(7, upAt);
    step();
  };
  // No camera switch in this scene: 70, as ResetOriginalCamera.
  struct Case {
    const char* what;
    glm::vec2 second, secondUp;
    int downFrames, gapFrames;
    bool resets;
  } cases[] = {
      {"two quick taps", {300, 500}, {302, 501}, 2, 5, true},
      {"the second tap too late", {300, 500}, {300, 500}, 2, 40, false},
      {"the second far from the first", {500, 900}, {500, 900}, 2, 5, false},
      {"the second is a drag", {300, 500}, {360, 500}, 2, 5, false},
      {"the second is a hold", {300, 500}, {300, 500}, 30, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam->fieldOfView = 100;
    const int before = zoom->doubleTaps;
    tap({300, 500}, {300, 500}, 2);
    step(c.gapFrames);
    tap(c.second, c.secondUp, c.downFrames);
    EXPECT_EQ(cam->fieldOfView, c.resets ? 70.0f : 100.0f);
    EXPECT_EQ(zoom->doubleTaps - before, c.resets ? 1 : 0);
    step(60);
  }
}

}  // namespace
