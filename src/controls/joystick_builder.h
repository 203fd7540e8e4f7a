#pragma once
// Scene set-up of the on-screen joystick and its read-out.
//
// The ring is sized in millimetres from the screen's dpi (160 when unknown) and sits in
// a lower corner. The ring and the knob hang under a holder scaled to screen pixels, so
// the knob's rectangle and local position are in the same units as the pointer: the
// knob then travels exactly as far as the finger on any canvas scale.
#include <string>

#include <glm/vec2.hpp>

#include "game/joystick_side.h"

namespace eng {
class GameObject;
}

namespace corridors {

class TJoyStick;
class JoyStick_sample;

struct JoystickLayout {
  JoystickSide side = JoystickSide::Left;  // Right for left-handed play
  float ringMillimetres = 20.0f;           // ring diameter on the glass
  float margin = 32.0f;                    // canvas units from the screen edges to the touch area
  float areaScale = 1.5f;                  // touch area side / ring diameter
  float knobFraction = 0.45f;              // visible knob disc diameter / ring diameter
  float travelFraction = 0.43f;            // knob travel / ring radius
};

// Object names of the built tree.
inline constexpr const char* kJoystickName = "Joystick";
inline constexpr const char* kJoystickKnobName = "JoystickKnob";
inline constexpr const char* kJoystickBaseName = "JoystickBase";
inline constexpr const char* kJoystickSampleName = "JoyStick_sample";

// The touch area (PointerArea bound to the three handlers, TJoyStick on it), the ring
// and the knob, under `canvasParent` (a canvas or an object inside one). Null, with an
// error line, when there is no canvas above it.
TJoyStick* buildJoystick(eng::GameObject* canvasParent, const JoystickLayout& layout = {});

// The top of the joystick's touch area above the screen's bottom edge, in screen pixels,
// for a canvas of that scale (screen pixels per unit) and size (units).
float joystickTopPixels(const JoystickLayout& layout, float scale, glm::vec2 canvasSize);

// Three lines of read-out just above the joystick's corner; inactive unless `shown`.
JoyStick_sample* buildJoystickSample(eng::GameObject* canvasParent, const JoystickLayout& layout = {},
                                     bool shown = false);

}  // namespace corridors
