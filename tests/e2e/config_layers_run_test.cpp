// The config's layers through the real binary: built-in defaults < config.toml in the data
// directory < --config FILE < each --set, whichever layers a run has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "run_game.h"

namespace {

// "" leaves the layer out; otherwise the value of ads.enabled in it.
struct LayerCase {
  const char* dataDirFile;
  const char* configFile;
  const char* set;
  bool adsOn;
};

TEST(ConfigLayersRun, EachLayerOverridesTheOnesBelowIt) {
  const LayerCase cases[] = {
      {"", "", "", true},
      {"false", "", "", false},
      {"false", "true", "", true},
      {"true", "false", "", false},
      {"false", "", "true", true},
      {"", "false", "true", true},
      {"false", "true", "false", false},
      {"true", "true", "false", false},
  };
  int n = 0;
  for (const LayerCase& c : cases) {
    const std::string dir = freshDir("config_layers_" + std::to_string(n++));
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    std::string args = "--headless --data-dir " + data;
    if (*c.dataDirFile) writeFile(data, "config.toml", std::string("[ads]\nenabled = ") + c.dataDirFile + "\n");
    if (*c.configFile)
      args += " --config " + writeFile(dir, "extra.toml", std::string("[ads]\nenabled = ") + c.configFile + "\n");
    if (*c.set) args += std::string(" --set ads.enabled=") + c.set;
    args += " --script " + writeFile(dir, "s.txt", "frames 2\nstate\n");
    const GameRun r = runGame(args);
    const std::string where =
        std::string("config.toml '") + c.dataDirFile + "', --config '" + c.configFile + "', --set '" + c.set + "'";
    ASSERT_EQ(r.exitCode, 0) << where << "\n" << r.out << r.err;
    const nlohmann::json state = lastState(r.out);
    ASSERT_FALSE(state.is_null()) << where << "\n" << r.out;
    EXPECT_EQ(state["ads"]["enabled"].get<bool>(), c.adsOn) << where;
  }
}

}  // namespace
