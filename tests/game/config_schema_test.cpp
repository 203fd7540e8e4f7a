/*
 * Checks the game's declared settings and the rules that guard them. The defaults are sent as text
 * through the same set() call that takes an override, and the ad rules are called directly with
 * good and bad strings. One refused override then shows that such a rule is tied to its key and
 * that the refusal is logged.
 */
#include "game/config_schema.h"

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace corridors;

namespace {

// Every built-in default must pass its own rule, or a --set of the default
// (and the README's example values) would be refused.
TEST(GameConfig, DefaultsPassTheirOwnRules) {
  eng::Config c;
  declareGameConfig(c);
  eng::LogCapture log;
  for (const auto& [key, value] : c.all()) {
    std::string text = eng::Config::valueText(value);
    EXPECT_TRUE(c.set(key + "=" + text)) << key << " = " << text;
  }
  EXPECT_FALSE(c.getString("ads.test_device_ids").empty());
  EXPECT_EQ(c.getInt("window.width"), 720);
  EXPECT_EQ(c.getInt("window.height"), 1280);
}

TEST(GameConfig, UnitIdsAndDeviceIdsAreChecked) {
  EXPECT_TRUE(isAdUnitId("house-app-pub-0123456789012345/0123456789"));
  // Each bad value breaks one part of the form: a digit short in either group, a dash for the
  // slash, a letter among the digits, a trailing space or another prefix.
  for (const char* bad : {"", "house-app-pub-012345678901234/0123456789", "house-app-pub-0123456789012345/012345678",
                          "house-app-pub-0123456789012345-0123456789", "house-app-pub-01234567890123x5/0123456789",
                          "house-app-pub-0123456789012345/0123456789 ", "other-app-pub-0123456789012345/0123456789"})
    EXPECT_FALSE(isAdUnitId(bad)) << bad;

  // An empty list is allowed, but an empty entry is not, so a lone or trailing comma fails.
  // Entries are 32 upper-case hex digits with no space after the comma.
  EXPECT_TRUE(isTestDeviceIdList(""));
  EXPECT_TRUE(isTestDeviceIdList("9FD9A1C54737F28FF565FEE7AE25F566"));
  EXPECT_TRUE(isTestDeviceIdList("9FD9A1C54737F28FF565FEE7AE25F566,0A1B2C3D4E5F60718293A4B5C6D7E8F9"));
  for (const char* bad :
       {",", "9FD9A1C54737F28FF565FEE7AE25F566,", "9F2C6A1B3D4E5F60718293A4B5C6D7E", "9f2c6a1b3d4e5f60718293a4b5c6d7e8",
        "9F2C6A1B3D4E5F60718293A4B5C6D7EG", "9FD9A1C54737F28FF565FEE7AE25F566, 0A1B2C3D4E5F60718293A4B5C6D7E8F9"})
    EXPECT_FALSE(isTestDeviceIdList(bad)) << bad;

  // Lower-case words joined by single hyphens, with none at either end.
  EXPECT_TRUE(isAdKeyword("maze-game"));
  EXPECT_TRUE(isAdKeyword("maze"));
  for (const char* bad : {"", "maze game", "Maze-game", "-maze", "maze-", "maze--game"})
    EXPECT_FALSE(isAdKeyword(bad)) << bad;

  eng::Config c;
  declareGameConfig(c);
  // The capture must exist before the refused set() below, or the error would not be in it.
  eng::LogCapture log;
  EXPECT_FALSE(c.set("ads.rewarded_unit=house-app-pub-1/2"));
  EXPECT_TRUE(log.containsError(
      "config: --set: ads.rewarded_unit: expected a string of the form house-app-pub-<16 digits>/<10 digits>, got "
      "\"house-app-pub-1/2\" (ignored)"));
}

}  // namespace
