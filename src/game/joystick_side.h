#pragma once
// The corner the on-screen joystick sits in: a player's setting (stored by
// PlayerSettings) that the joystick's set-up reads.
#include <string>

namespace corridors {

enum class JoystickSide { Left, Right };

// "left" or "right"; false (out untouched) for anything else.
bool parseJoystickSide(const std::string& text, JoystickSide& out);

}  // namespace corridors
