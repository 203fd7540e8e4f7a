#pragma once
// A maze of the maze lab as a level, grown from its settings when init runs.
#include <string>

#include "maze/generator/lab_settings.h"
#include "maze/levels/level.h"

namespace corridors {

// The level dump's MODE and LEVEL for a lab maze: no mode of the table, no level number.
constexpr int kLabDumpMode = -1;
constexpr int kLabDumpLevel = 0;

class LabLevel final : public Level {
 public:
  explicit LabLevel(const LabSettings& settings) : settings_(settings) {}
  // Grows the maze (an empty level when a setting is out of range).
  void init() override;
  const LabSettings& settings() const { return settings_; }

 private:
  LabSettings settings_;
};

// `corridors levels --lab`: the maze in the level dump format.
std::string dumpLabLevel(const LabSettings& settings);

}  // namespace corridors
