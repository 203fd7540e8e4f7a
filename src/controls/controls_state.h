#pragma once
// The `controls` key of the state output: the swipe detector's last stroke, the joystick,
// and whether a keyboard is in use.
#include <nlohmann/json.hpp>

namespace corridors {

class SwipeControls;

nlohmann::json controlsState(const SwipeControls* swipes);

}  // namespace corridors
