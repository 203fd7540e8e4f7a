// Two game processes on one store: the second refuses to start, with one error line
// naming its data directory, and leaves the store alone; once the first is killed,
// the next starts at once. The same store reached another way (a symlink or a hard
// link from another data directory, a directory the game may write but not read)
// is still one store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;

// Runs the game as an ordinary user when the tests run as root, for whom permissions stop nothing.
std::vector<std::string> asPlayer(std::vector<std::string> argv) {
  if (::geteuid() != 0) return argv;
  argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  return argv;
}

void ownByPlayer(const std::string& path) {
  if (::geteuid() == 0 && ::chown(path.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown " << path;
}

std::vector<std::string> game(const std::string& data, const std::string& script) {
  return asPlayer({bot::gameBinary(), "--headless", "--data-dir", data, "--script", script});
}

struct Case {
  const char* name;
  // Given the first game's running data directory, makes the one the second game gets.
  std::function<std::string(const std::string& dir, const std::string& first)> second;
  bool unreadableDir = false;  // the data directory is mode 0333
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TwoProcesses : public ::testing::TestWithParam<Case> {};

TEST_P(TwoProcesses, TheSecondOnOneStoreRefusesToStart) {
  const Case& c = GetParam();
  const std::string dir = bot::freshDir(std::string("two-processes-") + c.name);
  ::chmod(dir.c_str(), 0755);
  const std::string data = dir + "/data";
  fs::create_directory(data);
  ownByPlayer(data);
  if (c.unreadableDir) ::chmod(data.c_str(), 0333);
  const std::string longRun = bot::writeText(dir + "/long.txt", "state\nwait 600\n");
  const pid_t first = bot::startProcess(game(data, longRun), dir + "/out.txt", dir + "/err.txt");
  ASSERT_GT(first, 0);
  // Up once it has printed its state (the lock is taken before the scenes load).
  for (int i = 0; i < 600 && bot::readText(dir + "/out.txt").find("state: ") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(bot::readText(dir + "/out.txt").find("state: "), std::string::npos) << bot::readText(dir + "/err.txt");

  const std::string other = c.second(dir, data);
  const std::string look = bot::writeText(dir + "/look.txt", "press ButtonEasy\nstate\n");
  bot::ProcessResult second = bot::runProcess(game(other, look), 60);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "corridors: the data directory " + other + " is in use by another corridors process\n");

  ::kill(first, SIGKILL);
  bot::waitProcess(first, 30);
  bot::ProcessResult third = bot::runProcess(game(other, look), 60);
  EXPECT_EQ(third.exitCode, 0) << third.err;
  EXPECT_EQ(bot::stateLines(third.out).size(), 1u);
}

std::string linkedFrom(const std::string& dir, const std::string& first, bool hard) {
  const std::string other = dir + "/other";
  fs::create_directory(other);
  ownByPlayer(other);
  if (hard)
    fs::create_hard_link(first + "/settings.db", other + "/settings.db");
  else
    fs::create_symlink(first + "/settings.db", other + "/settings.db");
  return other;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, TwoProcesses,
    ::testing::Values(
        Case{"SameDirectory", [](const std::string&, const std::string& first) { return first; }},
        Case{"SymlinkFromAnotherDirectory",
             [](const std::string& dir, const std::string& first) { return linkedFrom(dir, first, false); }},
        Case{"HardLinkFromAnotherDirectory",
             [](const std::string& dir, const std::string& first) { return linkedFrom(dir, first, true); }},
        Case{"WritableButUnreadableDirectory", [](const std::string&, const std::string& first) { return first; },
             true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// No lock at all can be taken (the directory cannot be read, settings.db cannot be
// opened): the game refuses to start in one line rather than run unguarded.
TEST(TwoProcesses, NoLockAtAllRefusesToStartInOneLine) {
  const std::string dir = bot::freshDir("no-lock");
  ::chmod(dir.c_str(), 0755);
  const std::string data = dir + "/data";
  fs::create_directory(data);
  bot::writeText(data + "/settings.db", "");
  ownByPlayer(data);
  ownByPlayer(data + "/settings.db");
  ::chmod((data + "/settings.db").c_str(), 0);
  ::chmod(data.c_str(), 0333);
  const std::string look = bot::writeText(dir + "/look.txt", "state\n");
  bot::ProcessResult r = bot::runProcess(game(data, look), 60);
  ::chmod(data.c_str(), 0755);
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("corridors: cannot lock the data directory " + data + " (", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("not starting\n"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
