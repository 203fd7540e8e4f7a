// Crash safety of the progress: the real game is killed (SIGKILL) at random moments
// and in the middle of its commits, many times; every reopen must find a sound
// settings.db holding only values the game writes, with no committed progress lost.
// A read-only data directory or a full disk at start gives an error line and a
// playable game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "bot_planner.h"
#include "game/best_runs.h"
#include "game_process.h"

namespace {

namespace fs = std::filesystem;
const std::string kBase = "LEVEL_EASY";

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A headless run opened on Easy level `from` that wins it and every later level
// through the Next button, using a hint on every other level.
std::string winFrom(int from, int to = 20) {
  std::string s;
  for (int level = from; level <= to; ++level) {
    const auto g = bot::loadGrid(0, level);
    const auto plan = bot::planSlides(*g, g->begin);
    if (level > from) s += "press ButtonNext\n";
    s += "wait " + std::to_string(bot::kStartSeconds) + "\n";
    if (level % 2 == 0) s += "press ButtonShowHintList\n";
    s += bot::playLines(*plan, bot::Input::Keys);
    s += "wait " + std::to_string(bot::kWinPanelSeconds) + "\n";
  }
  return s;
}

std::set<std::string> gameKeys() {
  std::set<std::string> keys = {kBase, "IS__GUIDE", "Hint_Count", "LAST_MODE_PLAYED"};
  for (int i = 0; i < 20; ++i)
    for (const std::string& base : {kBase, std::string("BEST_TIME_EASY"), std::string("BEST_SLIDES_EASY")})
      keys.insert(base + std::to_string(i));
  return keys;
}

// What a store may hold at any moment of this run, and what it must keep from the
// last reopen: the completed count and the set keys never go back, a won level keeps
// a star, hints only go down (no videos here), and a star is never stored before
// the count that unlocked it.
std::string checkStore(const bot::StoreRows& rows, const std::map<std::string, long long>& previous) {
  if (!rows.ok) return "unreadable: " + rows.error;
  if (rows.integrity != "ok") return "integrity_check says " + rows.integrity;
  if (!rows.nonIntegers.empty()) return "a value that is not an integer under " + rows.nonIntegers.front();
  const auto keys = gameKeys();
  for (const auto& [key, value] : rows.values)
    if (!keys.count(key) && !corridors::isBestRunKey(key)) return "a key the game never writes: " + key;
  auto get = [](const std::map<std::string, long long>& m, const std::string& k, long long d) {
    auto it = m.find(k);
    return it == m.end() ? d : it->second;
  };
  const long long count = get(rows.values, kBase, 0);
  if (count < 0 || count > 20) return "completed count " + std::to_string(count);
  if (count < get(previous, kBase, 0)) return "the completed count went back";
  const long long hints = get(rows.values, "Hint_Count", 3);
  if (hints < 0 || hints > 3) return "hint count " + std::to_string(hints);
  if (hints > get(previous, "Hint_Count", 3)) return "the hint count went up";
  const long long guide = get(rows.values, "IS__GUIDE", 1);
  if (guide != 0 && guide != 1) return "guide flag " + std::to_string(guide);
  for (int i = 0; i < 20; ++i) {
    const std::string k = kBase + std::to_string(i);
    const long long star = get(rows.values, k, 0);
    if (star < 0 || star > 3) return k + " holds " + std::to_string(star);
    if (star > 0 && i >= count) return k + " has a star but the completed count is " + std::to_string(count);
    if (get(previous, k, 0) > 0 && star == 0) return "the star of " + k + " was lost";
  }
  for (const auto& [key, value] : previous)
    if (!rows.values.count(key)) return "the key " + key + " was lost";
  return "";
}

std::string settingsError(const std::string& out) {
  for (const std::string& line : bot::errorLines(out))
    if (line.rfind("error: settings:", 0) == 0) return line;
  return "";
}

TEST(CrashSafety, KilledAtRandomMomentsTheStoreStaysSoundAndKeepsEveryCommit) {
  if (!bot::haveSqliteCli()) GTEST_SKIP() << "the sqlite3 command-line client is not installed (scripts/setup.sh)";
  const unsigned seed = static_cast<unsigned>(envInt("CORRIDORS_KILL_SEED", 20240601));
  std::mt19937 rng(seed);
  const std::string dir = bot::freshDir("kills");
  const std::string data = dir + "/data", db = data + "/settings.db", journal = db + "-journal";

  // One level played through, unkilled, sets the pace: kill moments scale with it, so a
  // sanitizer build (many times slower) still gets its kills in wins and commits, and
  // the number of kills fits the time budget (CORRIDORS_KILL_SECONDS, default 60).
  const auto t0 = std::chrono::steady_clock::now();
  bot::ProcessResult first =
      bot::runProcess({bot::gameBinary(), "--headless", "--data-dir", data, "--scene", "Scene", "--mode", "0",
                       "--level", "1", "--script", bot::writeText(dir + "/first.txt", winFrom(1, 1))});
  const double level = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const double budget = envInt("CORRIDORS_KILL_SECONDS", 60);
  const int kills = envInt("CORRIDORS_KILLS", std::clamp(static_cast<int>(budget / (0.75 * level)), 3, 40));
  std::printf("kills: one level takes %.2f s here; %d kills\n", level, kills);

  std::map<std::string, long long> last;
  {
    const bot::StoreRows rows = bot::readStoreWithCli(db);
    ASSERT_EQ(checkStore(rows, last), "");
    last = rows.values;
    ASSERT_EQ(last[kBase], 1) << "the unkilled level was not won";
  }
  int hotJournals = 0, midCommit = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1) + " (seed " + std::to_string(seed) + ")");
    const int from = static_cast<int>(last.count(kBase) ? last[kBase] : 0) % 20 + 1;
    const std::string script = bot::writeText(dir + "/play.txt", winFrom(from));
    const std::string out = dir + "/out.txt";
    const pid_t pid = bot::startProcess({bot::gameBinary(), "--headless", "--data-dir", data, "--scene", "Scene",
                                         "--mode", "0", "--level", std::to_string(from), "--script", script},
                                        out, dir + "/err.txt");
    ASSERT_GT(pid, 0);
    const auto started = std::chrono::steady_clock::now();
    if (k % 2 == 0) {
      // Any moment of the run: start-up, play, or a commit.
      std::this_thread::sleep_for(
          std::chrono::duration<double>(std::uniform_real_distribution<double>(0.02, 1.5 * level)(rng)));
    } else {
      // Inside the n-th commit (a win is one): the rollback journal exists from the
      // first page written until the commit ends. Busy polling, so the kill lands
      // within microseconds of the journal appearing.
      const int nth = std::uniform_int_distribution<int>(1, 30)(rng);
      const auto spin = std::chrono::nanoseconds(std::uniform_int_distribution<int>(0, 40000)(rng));
      int seen = 0;
      bool was = false;
      std::error_code ec;
      while (seen < nth && std::chrono::steady_clock::now() - started < std::chrono::duration<double>(2 * level + 1)) {
        const bool now = fs::exists(journal, ec);
        if (now && !was) ++seen;
        was = now;
      }
      if (seen == nth) {
        ++midCommit;
        for (auto t0 = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - t0 < spin;) {
        }
      }
    }
    ::kill(pid, SIGKILL);
    const bot::ProcessResult r = bot::waitProcess(pid, 30);
    std::error_code ec;
    if (fs::exists(journal, ec)) ++hotJournals;

    // The killed run itself must have opened the store the last kill left without complaint.
    const std::string said = settingsError(bot::readText(out));
    EXPECT_EQ(said, "") << "the run before kill " << k + 1 << " found its store damaged";
    if (r.signal != SIGKILL) continue;  // it had finished its script: nothing was cut short
    // Every third store is read by sqlite3 at once; the others are first reopened by the
    // game itself (rolling back any hot journal its own way) and read after a later kill.
    if (k % 3 != 2 && k + 1 < kills) continue;
    const bot::StoreRows rows = bot::readStoreWithCli(db);
    const std::string problem = checkStore(rows, last);
    ASSERT_EQ(problem, "") << "after kill " << k + 1;
    last = rows.values;
  }

  // The game itself reopens the last store without complaint and sees what sqlite3 sees.
  const std::string look = bot::writeText(dir + "/look.txt", "frames 3\nstate\n");
  const bot::ProcessResult final = bot::runGameScript(data, look);
  ASSERT_EQ(final.exitCode, 0) << final.out;
  EXPECT_EQ(settingsError(final.out), "");
  const auto states = bot::stateLines(final.out);
  ASSERT_EQ(states.size(), 1u);
  std::map<std::string, long long> shown;
  for (auto& [key, value] : states[0]["store"].items()) shown[key] = value.get<long long>();
  EXPECT_EQ(shown, bot::readStoreWithCli(db).values);
  EXPECT_GT(last.count(kBase) ? last[kBase] : 0, 0) << "no win was ever stored: the kills came too early";
  std::printf("kills: %d, %d waited for a commit, %d left a hot journal; completed count %lld\n", kills, midCommit,
              hotJournals, last.count(kBase) ? last[kBase] : 0LL);
  if (midCommit >= 10) {
    EXPECT_GT(hotJournals, 0) << "no kill ever landed inside a commit";
  }
}

// --- start-up on a data directory that cannot be written ---

// Runs `command` in a private mount namespace after `setup` (shell), so mounts made
// for the test vanish with it. Empty when namespaces are not available here.
std::string namespacePrefix() {
  static const std::string prefix = [] {
    for (const char* flags : {"-m", "-rm"})
      if (bot::runProcess({"unshare", flags, "true"}, 30).exitCode == 0) return std::string(flags);
    return std::string();
  }();
  return prefix;
}

bot::ProcessResult runWithMounts(const std::string& setup, const std::string& after,
                                 const std::vector<std::string>& game) {
  std::vector<std::string> argv = {
      "unshare", namespacePrefix(), "sh", "-c", setup + " || exit 97; \"$@\"; rc=$?; " + after + "; exit $rc", "sh"};
  argv.insert(argv.end(), game.begin(), game.end());
  return bot::runProcess(argv, 300);
}

std::vector<std::string> playLevel(const std::string& data, const std::string& script, int level) {
  return {bot::gameBinary(), "--headless",          "--data-dir", data,  "--scene", "Scene", "--mode", "0",
          "--level",         std::to_string(level), "--script",   script};
}

std::string playLevelScript(const std::string& dir, int level) {
  const auto g = bot::loadGrid(0, level);
  std::string s = "wait " + std::to_string(bot::kStartSeconds) + "\n" +
                  bot::playLines(*bot::planSlides(*g, g->begin), bot::Input::Keys);
  return bot::writeText(dir + "/play" + std::to_string(level) + ".txt", s + "wait 2.5\nstate\n");
}

// A store with Easy levels 1 and 2 won, made by the game itself.
void makeProgress(const std::string& dir, const std::string& data) {
  for (int level = 1; level <= 2; ++level) {
    bot::ProcessResult r = bot::runProcess(playLevel(data, playLevelScript(dir, level), level));
    ASSERT_EQ(r.exitCode, 0) << r.out;
  }
}

struct Unwritable {
  const char* name;
  bool withProgress;
  bool fullDisk;  // else read-only
};

void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class UnwritableDataDir : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableDataDir, GivesAnErrorLineAndAPlayableGame) {
  if (namespacePrefix().empty())
    GTEST_SKIP() << "no private mount namespace here (unshare -m / -rm): cannot make the directory unwritable";
  if (GetParam().withProgress && !bot::haveSqliteCli())
    GTEST_SKIP() << "the sqlite3 command-line client is not installed";
  const Unwritable& c = GetParam();
  const std::string dir = bot::freshDir(std::string("unwritable-") + c.name);
  const std::string data = dir + "/data", saved = dir + "/saved";
  fs::create_directories(data);
  fs::create_directories(saved);
  std::map<std::string, long long> before;
  if (c.withProgress) {
    makeProgress(dir, data);
    before = bot::readStoreWithCli(data + "/settings.db").values;
    ASSERT_EQ(before[kBase], 2);
  }
  const int level = c.withProgress ? 3 : 1;
  const std::string script = playLevelScript(dir, level);

  std::string setup;
  if (c.fullDisk) {
    // A tiny file system over the directory, its old content copied in, then filled up.
    setup = "cp -a " + data + "/. " + saved + "/ && mount -t tmpfs -o size=256k tmpfs " + data + " && cp -a " + saved +
            "/. " + data + "/ && { dd if=/dev/zero of=" + data + "/filler bs=4k >/dev/null 2>&1; true; }";
  } else {
    setup = "mount --bind " + data + " " + data + " && mount -o remount,bind,ro " + data;
  }
  const std::string after =
      "rm -f " + saved + "/settings.db; cp " + data + "/settings.db " + saved + "/ 2>/dev/null; true";
  bot::ProcessResult r = runWithMounts(setup, after, playLevel(data, script, level));
  if (r.exitCode == 97) GTEST_SKIP() << "mounting failed here: " << r.err;
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

  EXPECT_NE(settingsError(r.out), "") << "no error line about the store:\n" << r.out;
  const auto states = bot::stateLines(r.out);
  ASSERT_EQ(states.size(), 1u) << r.out;
  EXPECT_EQ(states[0]["panels"]["win"], true) << "the level could not be played: " << states[0]["player"].dump();
  // The win counts for this run, on top of what the file held.
  EXPECT_EQ(states[0]["store"][kBase], level);
  if (c.withProgress) {
    // ...and the file is as it was.
    const bot::StoreRows rows = bot::readStoreWithCli(saved + "/settings.db");
    ASSERT_TRUE(rows.ok) << rows.error;
    EXPECT_EQ(rows.integrity, "ok");
    EXPECT_EQ(rows.values, before);
  }
}

INSTANTIATE_TEST_SUITE_P(AtStart, UnwritableDataDir,
                         ::testing::Values(Unwritable{"ReadOnlyEmpty", false, false},
                                           Unwritable{"ReadOnlyWithProgress", true, false},
                                           Unwritable{"FullDiskEmpty", false, true},
                                           Unwritable{"FullDiskWithProgress", true, true}),
                         [](const ::testing::TestParamInfo<Unwritable>& i) { return std::string(i.param.name); });

// --- start-up under a file size limit (ulimit -f) ---

// Runs argv with RLIMIT_FSIZE at `kib` KiB; its output comes through a pipe, which the
// limit does not cut short.
bot::ProcessResult runWithFileLimit(const std::vector<std::string>& argv, rlim_t kib) {
  int fds[2];
  bot::ProcessResult r;
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit limit{kib * 1024, kib * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return r;
}

// A write past the limit fails with an error the store reports (instead of SIGXFSZ
// ending the game at start without a word), and the level is played.
TEST(FileSizeLimit, GivesAnErrorLineAndAPlayableGame) {
  struct Case {
    const char* name;
    bool withProgress;
  } cases[] = {{"empty data directory", false}, {"a store with progress", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = bot::freshDir(std::string("fsize-") + (c.withProgress ? "progress" : "empty"));
    const std::string data = dir + "/data";
    fs::create_directories(data);
    if (c.withProgress) makeProgress(dir, data);
    const int level = c.withProgress ? 3 : 1;
    bot::ProcessResult r = runWithFileLimit(playLevel(data, playLevelScript(dir, level), level), 0);
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal << ":\n" << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(settingsError(r.out), "") << r.out;
    const auto states = bot::stateLines(r.out);
    ASSERT_EQ(states.size(), 1u) << r.out;
    EXPECT_EQ(states[0]["panels"]["win"], true);
    EXPECT_EQ(states[0]["store"][kBase], level);
  }
}

}  // namespace
