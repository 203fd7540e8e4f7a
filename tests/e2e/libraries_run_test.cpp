// The system libraries a run opens, as the dynamic loader reports them (LD_DEBUG=files):
// the window opens SDL and OpenAL, a download libcurl, and a run that needs none of them
// maps none of them (nor the dozens of libraries they bring). One that will not load is
// said in one line: the window cannot open, the sound stays silent, downloads fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run_game.h"

namespace {

const char* const kLibraries[] = {"libSDL2-2.0.so.0", "libopenal.so.1", "libcurl.so.4"};

bool opened(const GameRun& r, const std::string& soname) {
  return r.err.find("file=" + soname + " ") != std::string::npos;
}

// A refused port: the menu's promotion feed is asked for, and fails at once.
const std::string kUnreachableFeed = "'promo.link=http://127.0.0.1:1/feed?GAME=corridors&PLATFORM='";

TEST(Libraries, EachRunOpensOnlyWhatItUses) {
  const bool display = std::getenv("DISPLAY") != nullptr;
  const std::string dir = freshDir("libraries");
  const std::string script = writeFile(dir, "s.txt", "wait 1\npress ConsentDecline\nwait 1\nstate\n");
  struct Case {
    std::string name, args;
    bool window;
    bool sdl, openal, curl;
  } cases[] = {
      {"version", "--version", false, false, false, false},
      {"headless", "--headless --data-dir " + dir + "/a --script " + script, false, false, false, false},
      {"headless download", "--headless --data-dir " + dir + "/b --set " + kUnreachableFeed + " --script " + script,
       false, false, false, true},
      {"window", "--data-dir " + dir + "/c --script " + script, true, true, true, false},
  };
  for (const Case& c : cases) {
    if (c.window && !display) continue;
    GameRun r = runGame(c.args, "LD_DEBUG=files ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.out;
    const bool expected[] = {c.sdl, c.openal, c.curl};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(opened(r, kLibraries[i]), expected[i]) << c.name << ": " << kLibraries[i];
  }
}

// Each library found but without the functions the game looks up (first on the search path).
TEST(Libraries, OneThatWillNotLoadIsSaidAndTheRunGoesOnWithoutIt) {
  const std::string dir = freshDir("libraries-broken");
  const std::string lib = dir + "/lib";
  std::filesystem::create_directories(lib);
  for (const char* soname : kLibraries) std::filesystem::copy_file(CORRIDORS_EMPTY_LIBRARY, lib + "/" + soname);
  const std::string env = "LD_LIBRARY_PATH=" + lib + " ASAN_OPTIONS=detect_leaks=0";
  const std::string script = writeFile(dir, "s.txt", "wait 1\npress ConsentDecline\nwait 1\nstate\n");

  GameRun download =
      runGame("--headless --data-dir " + dir + "/a --set " + kUnreachableFeed + " --script " + script, env);
  EXPECT_EQ(download.exitCode, 0) << download.out << download.err;
  EXPECT_NE(download.out.find("error: http: could not start libcurl (libcurl.so.4 has no curl_"), std::string::npos)
      << download.out;
  EXPECT_NE(download.out.find("error: promotion feed http://127.0.0.1:1/feed"), std::string::npos) << download.out;
  EXPECT_NE(download.out.find("state: "), std::string::npos);

  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
  GameRun window = runGame("--data-dir " + dir + "/b --script " + script, env);
  EXPECT_EQ(window.exitCode, 1) << window.out << window.err;
  EXPECT_EQ(window.err.rfind("corridors: cannot load SDL: libSDL2-2.0.so.0 has no SDL_", 0), 0u) << window.err;
  EXPECT_EQ(window.out, "");

  // SDL from the system, OpenAL without its functions: the window plays silent.
  std::filesystem::remove(lib + "/libSDL2-2.0.so.0");
  GameRun silent = runGame("--data-dir " + dir + "/c --script " + script, env);
  EXPECT_EQ(silent.exitCode, 0) << silent.out << silent.err;
  EXPECT_NE(silent.out.find("error: cannot load OpenAL: missing OpenAL function al"), std::string::npos) << silent.out;
  EXPECT_NE(silent.out.find("; running silent\n"), std::string::npos) << silent.out;
  EXPECT_NE(silent.out.find("state: "), std::string::npos);
}

}  // namespace
