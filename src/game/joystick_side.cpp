/*
 * Turns the words "left" and "right" into a side by exact match, so "Left" fails.
 */
#include "game/joystick_side.h"

namespace corridors {

bool parseJoystickSide(const std::string& text, JoystickSide& out) {
  if (text == "left") {
    out = JoystickSide::Left;
    return true;
  }
  if (text == "right") {
    out = JoystickSide::Right;
    return true;
  }
  return false;
}

}  // namespace corridors
