// Two game processes on one data directory: the second refuses to start, with one
// error line naming the directory, and leaves the store alone; once the first is
// killed, the next starts at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;

TEST(TwoProcesses, TheSecondOnADataDirectoryRefusesToStart) {
  const std::string dir = bot::freshDir("two-processes");
  const std::string data = dir + "/data";
  const std::string longRun = bot::writeText(dir + "/long.txt", "state\nwait 600\n");
  const pid_t first = bot::startProcess({bot::gameBinary(), "--headless", "--data-dir", data, "--script", longRun},
                                        dir + "/out.txt", dir + "/err.txt");
  ASSERT_GT(first, 0);
  // Up once it has printed its state (the lock is taken before the scenes load).
  for (int i = 0; i < 600 && bot::readText(dir + "/out.txt").find("state: ") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(bot::readText(dir + "/out.txt").find("state: "), std::string::npos) << bot::readText(dir + "/err.txt");

  const std::string look = bot::writeText(dir + "/look.txt", "press ButtonEasy\nstate\n");
  bot::ProcessResult second = bot::runGameScript(data, look, {}, 60);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "corridors: the data directory " + data + " is in use by another corridors process\n");

  ::kill(first, SIGKILL);
  bot::waitProcess(first, 30);
  bot::ProcessResult third = bot::runGameScript(data, look, {}, 60);
  EXPECT_EQ(third.exitCode, 0) << third.err;
  EXPECT_EQ(bot::stateLines(third.out).size(), 1u);
}

}  // namespace
