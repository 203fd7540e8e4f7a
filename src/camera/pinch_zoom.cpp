/*
 * Each frame compares the distance between two touches with their distance one frame earlier and
 * applies the difference to the camera component on the same object. The zoom flag goes up with
 * the first two-touch frame and is lowered by a routine once no touch is left. Creation and
 * destruction keep the shared instance slot pointing at the latest live component.
 */
#include "camera/pinch_zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"

namespace corridors {

namespace {
constexpr float kOrthoFloor = 0.1f;
constexpr float kResetFov = 70.0f;
}  // namespace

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
    // Fingers moving from 200 to 220 pixels apart give -20, which at speed 0.5 narrows a 70 degree
    // view to 60.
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
        // With crossed limits of 80 and 60 the upper one wins and the result is 60.
        if (std::isfinite(fov)) cam->fieldOfView = std::min(std::max(fov, minfieldOfView), maxfieldOfView);
      }
    }
  }
  // Lifting just one finger of a pinch leaves the flag set; it waits for zero touches.
  if (touches == 0 && isInStatezoom) startRoutine(ResetTOuchState());
}

eng::Routine PinchZoom::ResetTOuchState() {
  co_await eng::EndOfFrame{};
  co_await eng::EndOfFrame{};
  isInStatezoom = false;
}

}  // namespace corridors
