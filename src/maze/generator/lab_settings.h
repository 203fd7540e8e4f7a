#pragma once
// What a maze of the maze lab is grown from. With the generator's version these are the
// whole maze: its code carries them, and the same settings give the same maze everywhere.
#include <cstdint>

namespace corridors {

constexpr int kLabMinSize = 6;
constexpr int kLabMaxSize = 30;
constexpr int kLabGeneratorVersion = 1;

struct LabSettings {
  int width = 10;          // columns, kLabMinSize..kLabMaxSize
  int height = 10;         // rows, kLabMinSize..kLabMaxSize
  int straightness = 50;   // 0..100: how long corridors run before they turn
  int loops = 0;           // 0..100: share of dead ends opened into loops (0: one route)
  std::uint32_t seed = 0;  // any
};

inline bool operator==(const LabSettings& a, const LabSettings& b) {
  return a.width == b.width && a.height == b.height && a.straightness == b.straightness && a.loops == b.loops &&
         a.seed == b.seed;
}

}  // namespace corridors
