#pragma once

namespace corridors {

// Physical sizes on the screen, from the platform's dots per inch.

// The screen's dpi, or 160 when the platform does not know it.
float screenDpiOr160(float dpi);
// Millimetres as screen pixels at the given dpi (0 = unknown, counts as 160).
float millimetresToPixels(float mm, float dpi);

}  // namespace corridors
