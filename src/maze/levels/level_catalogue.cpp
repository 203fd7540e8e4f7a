/*
 * Looks up layouts, path lengths and class names in the mode table, giving null, 0 or an empty
 * string for arguments outside it.
 */
#include "maze/levels/level_catalogue.h"

namespace corridors {

bool isCatalogueLevel(int mode, int level) { return level >= 1 && level <= levelCount(mode); }

const ModeLayout* modeLayout(int mode) {
  const Mode* m = modeAt(mode);
  return m ? &m->layout : nullptr;
}

int expectedHintLength(int mode, int level) {
  if (!isCatalogueLevel(mode, level)) return 0;
  // Level numbers start at 1, so level 1 reads index 0.
  return modeAt(mode)->hintLengths[static_cast<std::size_t>(level - 1)];
}

std::string levelClassName(int mode, int level) {
  if (!isCatalogueLevel(mode, level)) return {};
  return std::string("Level") + modeAt(mode)->name + std::to_string(level);
}

}  // namespace corridors
