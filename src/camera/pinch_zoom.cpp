#include "camera/pinch_zoom.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/screen_units.h"

namespace corridors {

namespace {
constexpr float kOrthoFloor = 0.1f;
constexpr float kResetFov = 70.0f;
constexpr float kFullRangeMillimetres = 15.5f;  // a quarter of a 390-point phone's width
constexpr float kTapSeconds = 0.3f;             // finger down to up
constexpr float kDoubleTapSeconds = 0.35f;      // first tap's end to the second's
constexpr float kTapSlopMillimetres = 3.0f;     // a tap moves less (a swipe's threshold)
constexpr float kDoubleTapMillimetres = 10.0f;  // the second tap lands near the first

float millimetres(float mm, float dpi) { return millimetresToPixels(mm, dpi); }
}  // namespace

float PinchZoom::speedForScreen(float dpi) { return (120.0f - 50.0f) / millimetres(kFullRangeMillimetres, dpi); }

void PinchZoom::awake() {
  minfieldOfView = 50.0f;
  maxfieldOfView = 120.0f;
  instance = this;
}

void PinchZoom::onDestroy() {
  // A newer component may have taken the slot already, so only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void PinchZoom::ResetOriginalCamera() {
  if (auto* cam = gameObject()->getComponent<eng::Camera>()) cam->fieldOfView = kResetFov;
}

void PinchZoom::update() {
  eng::Input& in = eng::input();
  const int touches = in.touchCount();
  if (touches == 2) {
    eng::logInfo("11111111111");
    isInStatezoom = true;
    const eng::Touch& t0 = in.getTouch(0);
    const eng::Touch& t1 = in.getTouch(1);
    const glm::vec2 prev0 = t0.position - t0.deltaPosition;
    const glm::vec2 prev1 = t1.position - t1.deltaPosition;
    const float diff = glm::length(prev0 - prev1) - glm::length(t0.position - t1.position);
    // Absurd finger distances overflow the lengths: such a frame zooms nothing.
    auto* cam = std::isfinite(diff) ? gameObject()->getComponent<eng::Camera>() : nullptr;
    if (cam) {
      if (cam->orthographic) {
        eng::logInfo("22222222222222");
        const float size = cam->orthographicSize + diff * orthoZoomSpeed;
        if (std::isfinite(size)) cam->orthographicSize = std::max(size, kOrthoFloor);
      } else {
        eng::logInfo("33333333333333");
        // max then min rather than clamp: the limits are public and could be set crosswise.
        const float fov = cam->fieldOfView + diff * perspectiveZoomSpeed;
        if (std::isfinite(fov)) cam->fieldOfView = std::min(std::max(fov, minfieldOfView), maxfieldOfView);
      }
    }
  }
  if (touches == 0 && isInStatezoom) startRoutine(ResetTOuchState());
  watchTaps(in);
}

void PinchZoom::watchTaps(const eng::Input& in) {
  const double now = eng::time().time;
  if (in.touchCount() != 1 || isInStatezoom) {
    tapFinger_ = -1;
    if (in.touchCount() > 1) lastTapTime_ = -1;
    return;
  }
  const eng::Touch& t = in.getTouch(0);
  if (t.phase == eng::TouchPhase::Began) {
    // Only the maze: a press on a button or panel is the UI's.
    tapFinger_ = eng::Engine::get().ui().hitTest(t.position) ? -1 : t.fingerId;
    tapDownTime_ = now;
    tapDownAt_ = t.position;
    return;
  }
  if (t.fingerId != tapFinger_) return;
  const float slop = millimetres(kTapSlopMillimetres, screenDpi);
  if (glm::length(t.position - tapDownAt_) > slop || now - tapDownTime_ > kTapSeconds) {
    tapFinger_ = -1;  // a drag or a hold, not a tap
    lastTapTime_ = -1;
    return;
  }
  if (t.phase == eng::TouchPhase::Canceled) tapFinger_ = -1;
  if (t.phase != eng::TouchPhase::Ended) return;
  tapFinger_ = -1;
  const bool second = lastTapTime_ >= 0 && now - lastTapTime_ <= kDoubleTapSeconds &&
                      glm::length(t.position - lastTapAt_) <= millimetres(kDoubleTapMillimetres, screenDpi);
  if (!second) {
    lastTapTime_ = now;
    lastTapAt_ = t.position;
    return;
  }
  lastTapTime_ = -1;
  auto* cam = gameObject()->getComponent<eng::Camera>();
  if (!cam || cam->orthographic) return;
  cam->fieldOfView = viewFieldOfView();
  ++doubleTaps;
}

// The view the camera switch last chose; 70 (as ResetOriginalCamera) where there is none.
float PinchZoom::viewFieldOfView() const {
  const CameraManager* cameras = views.get();
  const eng::GameObject* view = !cameras                    ? nullptr
                                : cameras->indexCamera == 0 ? cameras->camera1.get()
                                                            : cameras->camera2.get();
  const auto* cam = view ? view->getComponent<eng::Camera>() : nullptr;
  return cam ? cam->fieldOfView : kResetFov;
}

eng::Routine PinchZoom::ResetTOuchState() {
  co_await eng::EndOfFrame{};
  co_await eng::EndOfFrame{};
  isInStatezoom = false;
}

}  // namespace corridors
