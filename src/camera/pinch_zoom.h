#pragma once
// Two-finger zoom of the camera on this object: fingers apart zoom in, together zoom
// out. A perspective camera changes its field of view (kept within 50..120 degrees),
// an orthographic one its size (never below 0.1). A double tap on the maze (not on the
// UI) puts the current view's field of view back.
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/input.h"
#include "engine/ref.h"
#include "engine/routine.h"

#include <glm/glm.hpp>

namespace corridors {

class CameraManager;

class PinchZoom : public eng::ComponentT<PinchZoom> {
 public:
  struct Statics {  // on the context
    PinchZoom* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  float perspectiveZoomSpeed = 0.5f;  // degrees per pixel of finger distance
  float orthoZoomSpeed = 0.5f;        // units per pixel
  bool isInStatezoom = false;         // a pinch is in progress
  float minfieldOfView = 50.0f;
  float maxfieldOfView = 120.0f;

  void ResetOriginalCamera();  // field of view back to 70 at once

  // Degrees per screen pixel so that the same finger travel in millimetres zooms the same
  // on every screen: the whole 50..120 range over about 15 mm, a quarter of a phone's width.
  static float speedForScreen(float dpi);
  float screenDpi = 0;  // for the double tap's distances; 0 = unknown (160)
  int doubleTaps = 0;   // double taps that put a view's field of view back
  // The views whose field of view a double tap puts back (handed over by the set-up; none:
  // the reset's 70 degrees).
  eng::Ref<CameraManager> views;

  // Creation: the limits are forced to 50 and 120 whatever the set-up held.
  void awake() override;
  // Every frame: zoom with exactly two touches; start clearing the flag once none is down.
  void update() override;
  void onDestroy() override;

 private:
  eng::Routine ResetTOuchState();
  void watchTaps(const eng::Input& in);
  float viewFieldOfView() const;
  int tapFinger_ = -1;
  double tapDownTime_ = 0;
  glm::vec2 tapDownAt_{0};
  double lastTapTime_ = -1;
  glm::vec2 lastTapAt_{0};
};

}  // namespace corridors
