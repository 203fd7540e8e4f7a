/*
 * Turns millimetres into pixels through inches: 25.4 mm at dpi 0 gives 160.
 */
#include "game/screen_units.h"

#include <cmath>

namespace corridors {

float screenDpiOr160(float dpi) { return std::isfinite(dpi) && dpi > 0 ? dpi : 160.0f; }

float millimetresToPixels(float mm, float dpi) { return mm / 25.4f * screenDpiOr160(dpi); }

}  // namespace corridors
