// The stored-values target's key table follows the mode table and the player settings'
// rows: a new mode's or setting's keys are fuzzed without an edit here.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "fresh_game.h"
#include "fuzz_targets.h"
#include "game/mode_table.h"
#include "game/player_settings.h"

namespace {

using namespace corridors;

bool has(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(StoredValueKeys, EveryModesLevelsEverySettingAndADeclaredRow) {
  fuzz::freshGame();
  std::vector<std::string> keys = fuzz::storedValueKeys();
  for (const Mode& m : modes()) {
    EXPECT_TRUE(has(keys, m.progressKey)) << m.name;
    EXPECT_TRUE(has(keys, m.progressKey + std::to_string(m.levelCount() - 1))) << m.name;
    EXPECT_FALSE(has(keys, m.progressKey + std::to_string(m.levelCount()) + "0")) << m.name;
  }
  for (std::size_t i = 0; i < playerSettingRowCount(); ++i)
    EXPECT_TRUE(has(keys, playerSettingRows()[i].key)) << playerSettingRows()[i].key;
  // The records of the committed inputs keep their keys: the modes' come first.
  EXPECT_EQ(keys[0], modes()[0].progressKey);
  EXPECT_EQ(keys[1], std::string(modes()[0].progressKey) + "0");

  PlayerSettings::declare(
      {"SETTINGS_GHOSTS", SettingKind::Switch, 0, 1, 1, nullptr, nullptr, "Ghosts", "ButtonGhosts"});
  keys = fuzz::storedValueKeys();
  EXPECT_TRUE(has(keys, "SETTINGS_GHOSTS"));
  fuzz::endGame();
}

}  // namespace
