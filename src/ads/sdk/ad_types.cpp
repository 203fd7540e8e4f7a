/*
 * Turns the SDK's enums, errors and numbers into readable text. The name functions answer "?" for
 * a value outside their enum. The formatNumber overloads look for a short decimal form that reads
 * back as the same value; the float one hands whole and non-finite values to the double one.
 */
#include "ads/sdk/ad_types.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace corridors {

namespace adsdk {

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "?";
}

const char* consentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::NotRequired: return "not_required";
    case ConsentStatus::Obtained: return "obtained";
  }
  return "?";
}

const char* adStateName(AdState state) {
  switch (state) {
    case AdState::None: return "none";
    case AdState::Loading: return "loading";
    case AdState::Loaded: return "loaded";
    case AdState::Showing: return "showing";
    case AdState::Failed: return "failed";
  }
  return "?";
}

std::string AdError::toString() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string ResponseInfo::toString() const {
  return "ResponseId: " + responseId + ", Network: " + network + ", Creative: " + creative;
}

// Hides AdError::toString rather than overriding it: called through an AdError reference, the
// response is left out.
std::string LoadAdError::toString() const {
  std::string s = AdError::toString();
  if (response) s += ", Response: " + response->toString();
  return s;
}

std::string formatNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Whole numbers from 1e15 up go on to the %g forms below, so 1e15 itself prints as 1e+15.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  // The shortest of 15 and 17 significant digits that reads back exactly.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  // 0.1 passes at 15 digits; 0.1 + 0.2 does not and becomes 0.30000000000000004.
  if (std::strtod(buf, nullptr) != value) std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

std::string formatNumber(float value) {
  if (!std::isfinite(value) || value == std::floor(value)) return formatNumber(static_cast<double>(value));
  char buf[40];
  // Widened to double, 96.3f is about 96.300003; 6 digits give 96.3, which reads back as the same
  // float, so the loop stops at once. Nine digits are enough for any float.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

}  // namespace adsdk

}  // namespace corridors
