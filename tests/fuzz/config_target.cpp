// Config text and --set lines: whatever they hold, every key keeps its kind and a
// value its rule allows, and a value printed in TOML form reads back as itself.
//
// Input: TOML text, optionally followed by a line "%%" and one --set assignment per line.
#include <cmath>
#include <map>

#include "engine/config.h"
#include "engine/log.h"
#include "fuzz_targets.h"
#include "game/config_schema.h"

using namespace corridors;

namespace fuzz {

namespace {

bool oneOf(const std::string& v, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (v == a) return true;
  return false;
}

// The rules of the game's schema, restated.
std::string checkRules(const eng::Config& c) {
  auto inRange = [&](const char* key, double lo, double hi) {
    const double v = c.getDouble(key);
    return std::isfinite(v) && v >= lo && v <= hi;
  };
  if (!inRange("ads.fill", 0, 1)) return "ads.fill out of range";
  if (!inRange("ads.load_seconds", 0, 1e308)) return "ads.load_seconds out of range";
  for (const char* key : {"window.width", "window.height"}) {
    const int v = c.getInt(key);
    if (v < 64 || v > 16384) return std::string(key) + " out of range";
  }
  if (!oneOf(c.getString("ads.network"), {"online", "offline", "flaky"})) return "ads.network not a choice";
  if (!oneOf(c.getString("ads.consent_region"), {"eea", "other"})) return "ads.consent_region not a choice";
  if (!oneOf(c.getString("controls.joystick_side"), {"left", "right"})) return "controls.joystick_side not a choice";
  if (!isAdKeyword(c.getString("ads.keyword"))) return "ads.keyword breaks its pattern";
  if (!isTestDeviceIdList(c.getString("ads.test_device_ids"))) return "ads.test_device_ids breaks its pattern";
  for (const char* key : {"ads.banner_unit", "ads.banner_unit_test", "ads.interstitial_unit",
                          "ads.interstitial_unit_test", "ads.rewarded_unit", "ads.rewarded_unit_test"})
    if (!isAdUnitId(c.getString(key))) return std::string(key) + " breaks its pattern";
  return "";
}

// Printable ASCII: text that TOML writes and reads the same way whatever the
// encoding rules for other bytes.
bool printable(const std::string& s) {
  for (unsigned char ch : s)
    if (ch < 0x20 || ch > 0x7e) return false;
  return true;
}

}  // namespace

std::string config(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string toml = input, sets;
  if (auto cut = input.find("\n%%\n"); cut != std::string::npos) {
    toml = input.substr(0, cut);
    sets = input.substr(cut + 4);
  }
  eng::LogCapture quiet;
  eng::Config c;
  declareGameConfig(c);
  const std::map<std::string, eng::Config::Value> before = c.all();
  c.loadText(toml, "fuzz.toml");
  std::size_t start = 0;
  while (start <= sets.size() && !sets.empty()) {
    std::size_t end = sets.find('\n', start);
    if (end == std::string::npos) end = sets.size();
    c.set(sets.substr(start, end - start));
    start = end + 1;
  }

  const std::map<std::string, eng::Config::Value> after = c.all();
  if (after.size() != before.size()) return "the set of keys changed";
  for (const auto& [key, value] : after) {
    auto it = before.find(key);
    if (it == before.end()) return "a key appeared: " + key;
    if (it->second.index() != value.index()) return "the kind of " + key + " changed";
  }
  std::string problem = checkRules(c);
  if (!problem.empty()) return problem;
  (void)c.describe();

  // Printed and read back, every value is itself (strings only when they are printable ASCII).
  for (const auto& [key, value] : after) {
    if (const auto* s = std::get_if<std::string>(&value); s && !printable(*s)) continue;
    eng::Config copy = c;
    copy.set(key + "=" + eng::Config::valueText(value));
    const eng::Config::Value back = copy.all().at(key);
    // Numbers print with 15 significant digits.
    if (const auto* d = std::get_if<double>(&value); d && std::holds_alternative<double>(back)) {
      if (std::fabs(std::get<double>(back) - *d) <= 1e-14 * std::fabs(*d)) continue;
    }
    if (back != value) return "the value of " + key + " does not read back from " + eng::Config::valueText(value);
  }
  return "";
}

}  // namespace fuzz
