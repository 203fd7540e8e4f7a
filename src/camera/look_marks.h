#pragma once
// Where the maze's landmarks show on screen through the player's camera, for the `look`
// key of the `state` object: the locator, the exit, and spots of bare floor and of wall
// tops, so a test can read their colours off a screenshot. Screen pixels, origin
// bottom-left; null outside play.
#include <nlohmann/json.hpp>

namespace corridors {

nlohmann::json lookMarksState();

}  // namespace corridors
