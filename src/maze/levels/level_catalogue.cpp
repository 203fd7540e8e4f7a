#include "maze/levels/level_catalogue.h"

namespace {

const ModeLayout kLayouts[kModeCount] = {
    {20, 18, 0, 9, 19, 8},
    {23, 20, 0, 10, 22, 9},
    {25, 22, 0, 11, 24, 10},
};

const int kHintLengths[kModeCount][kLevelsPerMode] = {
    {298, 262, 270, 230, 218, 194, 214, 198, 190, 170, 214, 154, 158, 150, 158, 142, 142, 126, 110, 150},
    {460, 308, 288, 292, 244, 280, 276, 280, 244, 244, 196, 200, 192, 216, 180, 204, 144, 148, 108, 140},
    {436, 408, 316, 372, 296, 276, 288, 304, 252, 236, 252, 272, 208, 248, 232, 224, 212, 212, 168, 160},
};

const char* const kModeNames[kModeCount] = {"Easy", "Normal", "Hard"};

}  // namespace

bool isCatalogueLevel(int mode, int level) {
  return mode >= 0 && mode < kModeCount && level >= 1 && level <= kLevelsPerMode;
}

const ModeLayout* modeLayout(int mode) {
  if (mode < 0 || mode >= kModeCount) return nullptr;
  return &kLayouts[mode];
}

int expectedHintLength(int mode, int level) {
  if (!isCatalogueLevel(mode, level)) return 0;
  return kHintLengths[mode][level - 1];
}

std::string levelClassName(int mode, int level) {
  if (!isCatalogueLevel(mode, level)) return {};
  return std::string("Level") + kModeNames[mode] + std::to_string(level);
}
