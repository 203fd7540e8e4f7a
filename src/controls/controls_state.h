#pragma once
// The `controls` key of the state output: the swipe detector's last stroke and the joystick.
#include <nlohmann/json.hpp>

nlohmann::json controlsState();
