#pragma once
// Vector text as the read-outs and logs show it: "(0.50, -1.00)", two decimals and a
// point as separator whatever the process locale.
#include <string>

#include <glm/glm.hpp>

namespace corridors {

// One number with two decimals: "0.50", "-1.00", "0.00" (never "-0.00").
std::string fixed2Text(float value);
// "(x, y)" with both components as fixed2Text.
std::string vectorText(glm::vec2 v);

}  // namespace corridors
