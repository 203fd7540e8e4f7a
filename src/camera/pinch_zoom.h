#pragma once
// Two-finger zoom of the camera on this object: fingers apart zoom in, together zoom
// out. A perspective camera changes its field of view (kept within 50..120 degrees),
// an orthographic one its size (never below 0.1).
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/routine.h"

namespace corridors {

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

  // Creation: the limits are forced to 50 and 120 whatever the set-up held.
  void awake() override;
  // Every frame: zoom with exactly two touches; start clearing the flag once none is down.
  void update() override;
  void onDestroy() override;

 private:
  eng::Routine ResetTOuchState();
};

}  // namespace corridors
