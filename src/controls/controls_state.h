#pragma once
// The `controls` key of the state output: the swipe detector's last stroke, the joystick,
// and whether a keyboard is in use.
#include <nlohmann/json.hpp>

namespace corridors {

nlohmann::json controlsState();

}  // namespace corridors
