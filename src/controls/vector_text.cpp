#include "controls/vector_text.h"

#include <cmath>
#include <cstdio>

namespace corridors {

std::string fixed2Text(float value) {
  double d = value;
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Integer arithmetic keeps the decimal point a point: printf would follow LC_NUMERIC.
  double hundredths = std::round(std::fabs(d) * 100.0);
  if (hundredths >= 9.0e18) {  // beyond what the integer path holds; floats this big have no fraction
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return std::string(buf) + ".00";
  }
  unsigned long long h = static_cast<unsigned long long>(hundredths);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", (d < 0 && h != 0) ? "-" : "", h / 100, h % 100);
  return buf;
}

std::string vectorText(glm::vec2 v) { return "(" + fixed2Text(v.x) + ", " + fixed2Text(v.y) + ")"; }

}  // namespace corridors
