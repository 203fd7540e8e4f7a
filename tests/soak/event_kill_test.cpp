// Whole events or nothing: the real game, played from the menu through wins, hints and
// rewarded videos, is killed (SIGKILL) at random moments and inside its commits, a few
// hundred times. After every kill the store must equal the state before or after one
// whole event of the run (never a win's count without its star).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bot_planner.h"
#include "game/best_runs.h"
#include "game_process.h"

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, long long>;
const std::string kBase = "LEVEL_EASY";

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

long long valueOf(const Store& s, const std::string& key, long long fallback) {
  auto it = s.find(key);
  return it == s.end() ? fallback : it->second;
}

// A planned state may hold kAny: the win's best time and slides, which the plan cannot
// know (an advert may hold up a key), are then any positive number there.
constexpr long long kAny = -1;

// A win's best run (game/best_runs.h) is kept in the win's transaction: its keys are
// there exactly when the level's best time is.
bool matches(const Store& plannedWithRuns, const Store& withRuns) {
  Store planned, actual;
  for (const auto& [key, value] : plannedWithRuns)
    if (!corridors::isBestRunKey(key)) planned[key] = value;
  for (const auto& [key, value] : withRuns)
    if (!corridors::isBestRunKey(key)) actual[key] = value;
  for (int i = 0; i < 20; ++i)
    if (actual.count("BEST_TIME_EASY" + std::to_string(i)) != withRuns.count(corridors::levelRunKey(0, i + 1) + "_N"))
      return false;
  if (planned.size() != actual.size()) return false;
  for (const auto& [key, value] : planned) {
    auto it = actual.find(key);
    if (it == actual.end() || (value == kAny ? it->second <= 0 : it->second != value)) return false;
  }
  return true;
}

struct Run {
  std::string script;
  std::vector<Store> states;  // before the first event, then after each event, in order
};

// One run from the menu: Easy level `level` (the newest), a hint first (after a
// rewarded video when none is left), then the level played by keys.
Run planRun(const Store& before) {
  Run run;
  Store s = before;
  run.states.push_back(s);
  const long long count = valueOf(s, kBase, 0);
  const int level = static_cast<int>(count % 20) + 1;
  const auto grid = bot::loadGrid(0, level);
  const auto plan = bot::planSlides(*grid, grid->begin);
  std::string& t = run.script;
  t = "frames 30\npress ButtonEasy\nframes 3\npress Level " + std::to_string(level) + "\nwait " +
      std::to_string(bot::kStartSeconds) + "\n";
  if (valueOf(s, "LAST_MODE_PLAYED", -1) != 0) {  // the level opens: Continue's mode
    s["LAST_MODE_PLAYED"] = 0;
    run.states.push_back(s);
  }
  if (valueOf(s, "Hint_Count", 3) == 0) {
    t += "press ButtonShowHintList\npress ButtonVideoOk\nwait 6\npress AdClose\nframes 3\n";
    s["Hint_Count"] = 3;
    run.states.push_back(s);
  }
  t += "press ButtonShowHintList\n";
  s["Hint_Count"] = valueOf(s, "Hint_Count", 3) - 1;
  run.states.push_back(s);
  if (valueOf(s, "IS__GUIDE", 1) != 0) {  // the first move into another cell
    s["IS__GUIDE"] = 0;
    run.states.push_back(s);
  }
  t += bot::playLines(*plan, bot::Input::Keys);
  if (level - 1 >= count) s[kBase] = level;
  for (int i = 0; i < 20; ++i) s.emplace(kBase + std::to_string(i), 0);  // the whole array is stored
  s[kBase + std::to_string(level - 1)] = std::max(1LL, valueOf(s, "Hint_Count", 3));
  // The win's best time and fewest slides, in the same transaction.
  const std::string index = std::to_string(level - 1);
  s["BEST_TIME_EASY" + index] = kAny;
  s["BEST_SLIDES_EASY" + index] = kAny;
  run.states.push_back(s);
  t += "wait " + std::to_string(bot::kWinPanelSeconds) + "\nstate\n";
  return run;
}

std::vector<std::string> gameArgs(const std::string& data, const std::string& script) {
  return {bot::gameBinary(),          "--headless", "--data-dir",           data,       "--set",
          "ads.consent_region=other", "--set",      "ads.load_seconds=0.1", "--script", script};
}

struct WorkerResult {
  int kills = 0, midCommit = 0, events = 0;
  std::string failure;
};

// Kills runs on its own data directory until `kills` are done or `deadline` passes.
void killRuns(int worker, int kills, unsigned seed, std::chrono::steady_clock::time_point deadline,
              WorkerResult& result) {
  std::mt19937 rng(seed + static_cast<unsigned>(worker) * 7919u);
  const std::string dir = bot::freshDir("event-kills-" + std::to_string(worker));
  const std::string data = dir + "/data", journal = data + "/settings.db-journal";
  Store store;

  // One run unkilled checks the plan and sets the pace of the kill moments.
  Run first = planRun(store);
  const auto t0 = std::chrono::steady_clock::now();
  bot::ProcessResult r = bot::runProcess(gameArgs(data, bot::writeText(dir + "/first.txt", first.script)), 120);
  const double pace = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const bot::StoreRows rows = bot::readStoreWithCli(data + "/settings.db");
  if (r.exitCode != 0 || !rows.ok || !matches(first.states.back(), rows.values)) {
    result.failure = "the unkilled run did not end as planned: " + rows.error + r.out.substr(0, 2000);
    return;
  }
  store = rows.values;

  // At least one kill per worker even when the unkilled run alone used up the budget (a
  // sanitizer build on a busy machine).
  for (int k = 0; k < kills && (k == 0 || std::chrono::steady_clock::now() < deadline); ++k) {
    const Run run = planRun(store);
    const std::string script = bot::writeText(dir + "/run.txt", run.script);
    const pid_t pid = bot::startProcess(gameArgs(data, script), dir + "/out.txt", dir + "/err.txt");
    if (pid <= 0) {
      result.failure = "cannot start the game";
      return;
    }
    const auto started = std::chrono::steady_clock::now();
    // The first kill comes just after a commit, so even a run cut short by the budget keeps
    // a whole event to check; then random moments and commits take turns.
    if (k % 2 == 0 && k > 0) {
      std::this_thread::sleep_for(
          std::chrono::duration<double>(std::uniform_real_distribution<double>(0.05, pace)(rng)));
    } else {
      // Inside the n-th commit of the run (a reward, a hint, the guide, the win), or
      // just after it ended, where a torn event would show between two commits.
      const bool after = k == 0 || k % 4 == 3;
      const int nth = std::uniform_int_distribution<int>(1, static_cast<int>(run.states.size()) - 1)(rng);
      const auto spin = std::chrono::nanoseconds(std::uniform_int_distribution<int>(0, after ? 50000 : 300000)(rng));
      int seen = 0;
      bool was = false;
      std::error_code ec;
      while (seen < nth && std::chrono::steady_clock::now() - started < std::chrono::duration<double>(2 * pace + 1)) {
        const bool now = fs::exists(journal, ec);
        if (after ? (was && !now) : (now && !was)) ++seen;
        was = now;
      }
      if (seen == nth) ++result.midCommit;
      for (auto s0 = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - s0 < spin;) {
      }
    }
    ::kill(pid, SIGKILL);
    bot::waitProcess(pid, 30);
    ++result.kills;

    const bot::StoreRows now = bot::readStoreWithCli(data + "/settings.db");
    if (!now.ok || now.integrity != "ok") {
      result.failure = "kill " + std::to_string(k + 1) + ": store unreadable: " + now.error + now.integrity;
      return;
    }
    auto at =
        std::find_if(run.states.begin(), run.states.end(), [&](const Store& s) { return matches(s, now.values); });
    if (at == run.states.end()) {
      std::string shown;
      for (const auto& [key, value] : now.values) shown += " " + key + "=" + std::to_string(value);
      result.failure = "kill " + std::to_string(k + 1) + " of worker " + std::to_string(worker) + " (seed " +
                       std::to_string(seed) + "): a state between events:" + shown;
      return;
    }
    result.events += static_cast<int>(at - run.states.begin());
    store = now.values;
  }
}

TEST(CrashSafety, EveryKillLeavesTheStateBeforeOrAfterOneWholeEvent) {
  if (!bot::haveSqliteCli()) GTEST_SKIP() << "the sqlite3 command-line client is not installed (scripts/setup.sh)";
  const unsigned seed = static_cast<unsigned>(envInt("CORRIDORS_KILL_SEED", 20240601));
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const int workers = std::max(1, envInt("CORRIDORS_KILL_WORKERS", std::clamp(cores, 1, 4)));
  const int total = envInt("CORRIDORS_EVENT_KILLS", 200);
  // A sanitizer build is many times slower: it stops at the time budget with fewer kills.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(envInt("CORRIDORS_KILL_SECONDS", 60));
  std::vector<WorkerResult> results(static_cast<std::size_t>(workers));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back(killRuns, w, (total + workers - 1) / workers, seed, deadline,
                         std::ref(results[static_cast<std::size_t>(w)]));
  for (auto& t : threads) t.join();
  int kills = 0, midCommit = 0, events = 0;
  for (const WorkerResult& r : results) {
    EXPECT_EQ(r.failure, "");
    kills += r.kills;
    midCommit += r.midCommit;
    events += r.events;
  }
  std::printf("event kills: %d kills, %d inside or just after a commit, %d whole events kept\n", kills, midCommit,
              events);
  // The plain build does all `total` in its time; a sanitizer build on a busy machine
  // stops at the budget, with at least a kill per worker.
  EXPECT_GE(kills, std::min(total, workers));
  EXPECT_GT(events, 0) << "no event was ever stored: the kills came too early";
}

}  // namespace
