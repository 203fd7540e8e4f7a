// The play panel's round buttons as the screen turns, in a scripted run of the real
// binary: a row across the top when upright, two columns down the sides in landscape,
// never under a finger's width (48 px at an unknown density, 160 a inch).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

TEST(PlayLayoutRun, RoundButtonsGoDownTheSidesInLandscape) {
  const std::string dir = freshDir("play-layout");
  const struct {
    int width, height;
    bool landscape;
  } screens[] = {{720, 1280, false}, {1688, 780, true}, {568, 320, true}, {640, 1136, false}};
  std::string script = "wait 4\n";  // past the panel's fade-in
  for (const auto& s : screens)
    script += "screen " + std::to_string(s.width) + " " + std::to_string(s.height) + "\nframes 3\nstate\n";
  const GameRun r = runGame("--headless --set ads.enabled=false --scene Scene --mode 0 --level 1 --data-dir " + dir +
                            "/data --script " + writeFile(dir, "s.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const auto all = states(r.out);
  ASSERT_EQ(all.size(), std::size(screens)) << r.out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& s = screens[i];
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    const nlohmann::json& b = all[i]["buttons"];
    for (const char* name : {"ButtonPause", "ButtonGuide", "ButtonCameraPress", "ButtonShowHintList", "ButtonUndo"}) {
      ASSERT_TRUE(b.contains(name)) << name;
      EXPECT_GE(b[name][2].get<float>(), 47.5f) << name;
      EXPECT_GE(b[name][3].get<float>(), 47.5f) << name;
    }
    const auto x = [&](const char* n) { return b[n][0].get<float>(); };
    const auto y = [&](const char* n) { return b[n][1].get<float>(); };
    // The undo button keeps its lower corner, inside the screen.
    EXPECT_GE(b["ButtonUndo"][0].get<float>(), 0.0f);
    EXPECT_LE(b["ButtonUndo"][0].get<float>() + b["ButtonUndo"][2].get<float>(), static_cast<float>(s.width));
    EXPECT_GE(b["ButtonUndo"][1].get<float>(), 0.0f);
    EXPECT_LT(b["ButtonUndo"][1].get<float>(), static_cast<float>(s.height) / 2);
    if (s.landscape) {  // one column each side: the same x, the second below the first
      EXPECT_NEAR(x("ButtonGuide"), x("ButtonPause"), 1.0f);
      EXPECT_LT(y("ButtonGuide"), y("ButtonPause"));
      EXPECT_NEAR(x("ButtonShowHintList"), x("ButtonCameraPress"), 1.0f);
      EXPECT_LT(y("ButtonShowHintList"), y("ButtonCameraPress"));
    } else {  // one row across the top
      EXPECT_NEAR(y("ButtonGuide"), y("ButtonPause"), 1.0f);
      EXPECT_GT(x("ButtonGuide"), x("ButtonPause"));
      EXPECT_NEAR(y("ButtonShowHintList"), y("ButtonCameraPress"), 1.0f);
    }
  }
}

}  // namespace
