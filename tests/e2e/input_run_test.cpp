// Scripted runs of the real binary showing that input never misfires: closing a
// full-screen advert, a pinch and a joystick release move nothing, while the joystick
// guard still swallows what the releasing finger does during the knob's glide back.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

// The player stands idle on `cell`, facing `heading`, and no swipe was recorded.
void expectUntouched(const nlohmann::json& s, const nlohmann::json& cell, const char* heading, int swipes) {
  EXPECT_EQ(s["player"]["cell"], cell);
  EXPECT_EQ(s["player"]["heading"], heading);
  EXPECT_EQ(s["player"]["canMove"], true);
  EXPECT_EQ(s["player"]["running"], false);
  EXPECT_EQ(s["controls"]["swipes"], swipes);
}

// The steps: consent, 16 s, Easy, Level 1, 3.2 s, close the interstitial; then
// the three hints, the video offer, and closing the rewarded video.
TEST(InputRun, ClosingAFullScreenAdvertMovesNothingAndKeepsTheGuide) {
  std::string dir = freshDir("advert-close");
  std::string script = writeFile(dir, "s.txt",
                                 "frames 30\npress ConsentAccept\nwait 16\npress ButtonEasy\nframes 3\npress Level 1\n"
                                 "wait 3.2\nstate\npress AdClose\nframes 3\nstate\n"
                                 "press ButtonShowHintList\nframes 2\npress ButtonShowHintList\nframes 2\n"
                                 "press ButtonShowHintList\nframes 2\npress ButtonShowHintList\nframes 2\nstate\n"
                                 "press ButtonVideoOk\nwait 1\nstate\npress AdClose\nframes 3\nstate\n");
  GameRun r = runGame("--headless --data-dir " + dir + "/data --script " + script);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::vector<nlohmann::json> s = states(r.out);
  ASSERT_EQ(s.size(), 5u) << r.out;
  const nlohmann::json start = {0, 9};
  struct Check {
    const char* what;
    std::size_t at;
    const char* fullScreen;
  } checks[] = {
      {"interstitial up", 0, "interstitial"}, {"interstitial closed", 1, "none"}, {"video offer", 2, "none"},
      {"rewarded up", 3, "rewarded"},         {"rewarded closed", 4, "none"},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s[c.at]["ads"]["fullScreen"], c.fullScreen);
    expectUntouched(s[c.at], start, "North", 0);
    EXPECT_EQ(s[c.at]["controls"]["lastSwipe"], nullptr);
    EXPECT_EQ(s[c.at]["panels"]["guide"], true);
    EXPECT_FALSE(s[c.at]["store"].contains("IS__GUIDE")) << "the guide flag stays as it was";
  }
  EXPECT_EQ(s[2]["panels"]["video"], true);
  EXPECT_EQ(r.out.find("log: Aaa"), std::string::npos) << "no move was started";
}

TEST(InputRun, APinchAndAJoystickReleaseMoveNothingAndTheGuardEndsWithTheGlide) {
  const std::string args = "--headless --set ads.enabled=false --scene Scene --mode 0 --level 1";
  std::string dir = freshDir("pinch-joystick");
  // The joystick's centre, as it logs it at start-up.
  GameRun probe = runGame(args + " --data-dir " + dir + "/probe --script " + writeFile(dir, "probe.txt", "frames 2\n"));
  ASSERT_EQ(probe.exitCode, 0) << probe.out << probe.err;
  float jx = 0, jy = 0;
  const std::size_t at = probe.out.find("log: (");
  ASSERT_NE(at, std::string::npos) << probe.out;
  ASSERT_EQ(std::sscanf(probe.out.c_str() + at, "log: (%f, %f)", &jx, &jy), 2) << probe.out;
  const std::string centre = std::to_string(jx) + " " + std::to_string(jy);
  const std::string below = std::to_string(jx) + " " + std::to_string(jy - 90);  // held down: a wall

  std::string script = writeFile(dir, "s.txt",
                                 "wait 3.5\nstate\n"
                                 // Fingers together: the first one strokes 150 px east.
                                 "pinch 360 640 400 100\nframes 30\nstate\n"
                                 // The first finger north, the second lifting last.
                                 "touch down 0 300 500\nframes 1\ntouch down 1 500 500\nframes 1\n"
                                 "touch move 0 300 800\ntouch move 1 500 300\nframes 1\ntouch up 0 300 800\nframes 1\n"
                                 "touch up 1 500 300\nframes 30\nstate\n"
                                 // The joystick held against the wall, let go; a key and a
                                 // swipe east during the glide back.
                                 "touch down 0 " +
                                     centre + "\nframes 1\ntouch move 0 " + below +
                                     "\nwait 0.5\n"
                                     "touch up 0 " +
                                     below +
                                     "\nframes 1\nkey D\nframes 1\nswipe 300 500 500 500\nframes 2\nstate\n"
                                     // 0.3 s after the release: swipes work again.
                                     "wait 0.3\nswipe 300 500 500 500\nwait 1\nstate\n");
  GameRun r = runGame(args + " --data-dir " + dir + "/data --script " + script);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::vector<nlohmann::json> s = states(r.out);
  ASSERT_EQ(s.size(), 5u) << r.out;
  const nlohmann::json start = {0, 9};
  expectUntouched(s[0], start, "North", 0);
  EXPECT_EQ(s[0]["controls"]["keyboard"], false) << "headless plays as a phone";
  EXPECT_EQ(s[4]["controls"]["keyboard"], true) << "a key was pressed";
  {
    SCOPED_TRACE("after the pinches");
    expectUntouched(s[1], start, "North", 0);
    expectUntouched(s[2], start, "North", 0);
    EXPECT_NE(s[1]["camera"]["fov"], s[0]["camera"]["fov"]) << "the pinch zoomed";
  }
  {
    SCOPED_TRACE("during the glide back");
    // The releasing finger's stroke and the swipe were classified, and ignored.
    expectUntouched(s[3], start, "South", 2);
    EXPECT_EQ(s[3]["controls"]["joystick"]["state"], "STATE_UP");
    EXPECT_EQ(s[3]["controls"]["joystick"]["inUse"], true);
  }
  EXPECT_EQ(s[4]["player"]["cell"], nlohmann::json({2, 9})) << "a swipe after the guard";
  EXPECT_EQ(s[4]["controls"]["lastSwipe"], "Right");
}

}  // namespace

namespace {

// `away on` is the app going to the background: the attempt pauses, its clock stands
// still through 11 s away, and coming back keeps the pause panel.
TEST(InputRun, GoingAwayPausesTheAttemptAndItStaysPaused) {
  const std::string dir = freshDir("away");
  const std::string script = writeFile(dir, "s.txt",
                                       "wait 3.5\nkey D\nwait 1\nstate\naway on\nwait 11\nstate\n"
                                       "away off\nwait 1\nstate\npress ButtonReSume\nwait 1\nstate\n");
  GameRun r = runGame("--headless --set ads.enabled=false --scene Scene --mode 0 --level 1 --data-dir " + dir +
                      "/data --script " + script);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::vector<nlohmann::json> s = states(r.out);
  ASSERT_EQ(s.size(), 4u) << r.out;
  const int before = s[0]["attempt"]["timeMs"];
  EXPECT_GT(before, 0);
  for (int i : {1, 2}) {
    EXPECT_TRUE(s[i]["panels"]["pause"]) << i;
    EXPECT_LE(s[i]["attempt"]["timeMs"].get<int>(), before + 20) << i;
  }
  EXPECT_TRUE(s[3]["panels"]["ui"]);
  EXPECT_GT(s[3]["attempt"]["timeMs"].get<int>(), before + 900);
}

}  // namespace
