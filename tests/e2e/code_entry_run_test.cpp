// The menu's "Enter code" in a scripted run: a typed level code opens that level as
// --maze does; a bad one says the decoder's line on screen and opens nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

GameRun runScript(const std::string& name, const std::string& script) {
  const std::string dir = freshDir(name);
  return runGame("--headless --set ads.enabled=false --data-dir " + dir + "/data --script " +
                 writeFile(dir, "s.txt", script));
}

TEST(CodeEntryRun, ATypedLevelCodeOpensThatLevel) {
  // Hard 20, typed as a player might: lower case, a hyphen, a stray blank.
  const GameRun r = runScript("code-entry-level",
                              "frames 10\npress ButtonEnterCode\nstate\ntype 1-02\ntype mn \nstate\n"
                              "key Return\nframes 20\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::vector<nlohmann::json> s = states(r.out);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["codeEntry"], (nlohmann::json{{"text", ""}, {"error", nullptr}}));
  EXPECT_EQ(s[1]["codeEntry"]["text"], "1-02MN");
  EXPECT_EQ(s[2]["scene"], "Scene");
  EXPECT_EQ(s[2]["mode"], 2);
  EXPECT_EQ(s[2]["level"], 20);
  EXPECT_EQ(s[2]["maze"]["code"], "102MN");
  EXPECT_TRUE(s[2]["codeEntry"].is_null());
}

TEST(CodeEntryRun, ABadCodeSaysWhyAndOpensNothing) {
  const GameRun r = runScript("code-entry-bad",
                              "frames 10\npress ButtonEnterCode\ntype 102MP\npress ButtonCodeOpen\nframes 5\nstate\n"
                              "key Backspace\ntype N\nstate\nkey Escape\nframes 2\nstate\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::vector<nlohmann::json> s = states(r.out);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["scene"], "Menu");
  EXPECT_EQ(s[0]["codeEntry"]["error"], "maze code: does not check (a symbol is wrong, missing or two are swapped)");
  EXPECT_NE(r.out.find("error: maze code: does not check"), std::string::npos);
  EXPECT_EQ(s[1]["codeEntry"], (nlohmann::json{{"text", "102MN"}, {"error", nullptr}})) << "an edit clears the line";
  EXPECT_TRUE(s[2]["codeEntry"].is_null()) << "Escape closes the dialog";
  EXPECT_EQ(s[2]["scene"], "Menu");
  EXPECT_TRUE(s[2]["panels"]["difficulty"]);
}

}  // namespace
