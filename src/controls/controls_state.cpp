/*
 * Gathers swipe, joystick and keyboard readings into one JSON object. Only the swipe part depends
 * on the detector passed in; the joystick part reads that class's shared statics, so it is filled
 * even without a detector. The knob is found by its object name in the world, and its key is null
 * when no such object exists.
 */
#include "controls/controls_state.h"

#include <cmath>

#include "controls/swipe_controls.h"
#include "controls/t_joy_stick.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace corridors {

namespace {
// Rounds in double, so 0.12345 is written as 0.123 without a float's trailing digits.
double round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

nlohmann::json controlsState(const SwipeControls* s) {
  nlohmann::json j = nlohmann::json::object();
  if (s) {
    j["swipes"] = s->swipeCount;
    // Null until a first stroke exists, so the key is present either way.
    j["lastSwipe"] = s->lastSwipe ? nlohmann::json(toString(*s->lastSwipe)) : nlohmann::json();
  } else {
    j["swipes"] = nullptr;
    j["lastSwipe"] = nullptr;
  }
  nlohmann::json joy = nlohmann::json::object();
  joy["state"] = toString(TJoyStick::stateTouch);
  joy["output"] = {round3(TJoyStick::OUTPUT_POS.get().x), round3(TJoyStick::OUTPUT_POS.get().y)};
  joy["way4"] = toString(TJoyStick::Get4Way());
  joy["way8"] = toString(TJoyStick::Get8Way());
  joy["inUse"] = TJoyStick::IS_USING_TJOYSTICK;
  joy["centre"] = {round3(TJoyStick::centre.get().x), round3(TJoyStick::centre.get().y)};
  joy["radius"] = round3(TJoyStick::radius);
  if (eng::GameObject* knob = eng::world().findAny("JoystickKnob")) {
    glm::vec3 p = knob->transform().localPosition;
    joy["knob"] = {round3(p.x), round3(p.y)};
  } else {
    joy["knob"] = nullptr;
  }
  j["joystick"] = joy;
  j["keyboard"] = eng::keyboardInUse();  // the guide names keys
  return j;
}

}  // namespace corridors
