#pragma once
// The game's settings: every key a config.toml, --config or --set may give,
// with its default. The engine's Config knows none of them by itself.
#include <string>

#include "engine/config.h"

namespace corridors {

void declareGameConfig(eng::Config& config);

// "house-app-pub-" + 16 digits + "/" + 10 digits.
bool isAdUnitId(const std::string& text);
// Empty, or ids of 32 upper-case hexadecimal digits separated by commas.
bool isTestDeviceIdList(const std::string& text);
// Lower-case words (letters, digits) joined by single hyphens: "maze-game".
bool isAdKeyword(const std::string& text);

}  // namespace corridors
