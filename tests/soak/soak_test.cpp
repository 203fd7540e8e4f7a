// The soak: the real scenes, wired as the headless app wires them (SQLite store on
// disk, adverts on the simulated network), under random input for many simulated
// minutes: swipes, keys, joystick drags, pinches, taps and stray fingers, every shown
// button (hints, pause, restart, next, home, videos, consent, ...), scene reloads, and
// levels solved by the bot now and then so wins and Next happen too.
//
// Checked along the way and at the end:
// - in the play scene never more than one maze, player, stage, player camera and
//   marker set, and exactly one of each once it has settled;
// - every stored value within its range, memory and store in step, the file on disk
//   equal to what the game holds;
// - flat memory: the same probe (the menu, then Hard level 1) run every simulated
//   minute gives the same live objects, routines and tweens late as early, and RSS
//   does not grow between the first and the last sixth of the run (RSS only without
//   sanitizers).
//
// Length: CORRIDORS_SOAK_MINUTES simulated minutes (default 30; 8 under sanitizers,
// whose builds run several times slower), CORRIDORS_SOAK_SEED for the input.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/fresh_game.h"
#include "ads/ads_setup.h"
#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "assets/bundled_font.h"
#include "bot_planner.h"
#include "controls/t_joy_stick.h"
#include "engine/audio.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "game/best_runs.h"
#include "game/config_schema.h"
#include "game/continue_choice.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "platform/native/sqlite_settings_store.h"
#include "player/animator.h"
#include "player/player.h"
#include "scenes/play_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_state.h"
#include "ui/backup_dialog.h"
#include "ui/sound_engine.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif
#ifndef SOAK_SANITIZED
#define SOAK_SANITIZED 0
#endif

using namespace corridors;

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60.0f;
constexpr long long kFramesPerMinute = 3600;

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

long rssKib() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// One probe: live objects, routines and tweens of a settled scene, and the RSS.
struct Probe {
  std::size_t menuObjects = 0, playObjects = 0, routines = 0, tweens = 0;
  long rss = 0;
};

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::temp_directory_path() / ("corridors-soak-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // As the headless app: log lines kept short here, a fresh context, the real store.
    eng::setLogSink([this](eng::LogLevel level, const std::string& text) {
      if (level == eng::LogLevel::Error) {
        ++errors_;
        lastError_ = text;
      }
    });
    auto services = std::make_unique<eng::RecordingServices>();
    services_ = services.get();
    freshGame({{"ads.load_seconds=0.5"}}, platform::openSettingsStore(dir_), std::move(services));
    installBackupDialog();  // as the app does
    ASSERT_TRUE(eng::Engine::get().loadSceneNow("Menu"));
  }

  void TearDown() override {
    eng::Engine::destroy();
    eng::setLogSink(nullptr);
    fs::remove_all(dir_);
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      eng::Engine::get().step(kDt);
      ++frames_;
      if (frames_ % 60 == 0) sample();
    }
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float pickf(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool inPlay() const { return eng::Engine::get().sceneName() == "Scene"; }

  // --- input, as fingers and keys give it ---

  void press(glm::vec2 at) {
    eng::input().pointerDown(0, at);
    step();
    eng::input().pointerUp(0, at);
    step();
  }
  // A shown, interactable button, its name matching `filter` (any when empty).
  bool pressButton(const std::string& filter = "") {
    const nlohmann::json buttons = eng::shownButtons();
    std::vector<std::pair<std::string, glm::vec2>> options;
    for (auto& [name, r] : buttons.items())
      if (filter.empty() || name.find(filter) != std::string::npos)
        options.push_back(
            {name, {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2}});
    if (options.empty()) return false;
    const auto& choice = options[static_cast<std::size_t>(pick(0, static_cast<int>(options.size()) - 1))];
    ++presses_[choice.first];
    note(choice.first);
    press(choice.second);
    return true;
  }
  void swipe(glm::vec2 from, glm::vec2 to, int frames) {
    eng::input().pointerDown(1, from);
    step();
    for (int i = 1; i <= frames; ++i) {
      eng::input().pointerMove(1, from + (to - from) * (static_cast<float>(i) / frames));
      step();
    }
    eng::input().pointerUp(1, to);
    step();
  }
  void randomSwipe() {
    glm::vec2 a(pickf(0, 720), pickf(0, 1280));
    glm::vec2 b = a + glm::vec2(pickf(-500, 500), pickf(-500, 500));
    swipe(a, b, pick(1, 20));
  }
  void joystickDrag() {
    eng::GameObject* stick = eng::world().find("Joystick");
    auto* rt = stick ? stick->getComponent<eng::RectTransform>() : nullptr;
    if (!rt) return randomSwipe();
    const glm::vec2 c = rt->screenRect().center();
    const glm::vec2 to = c + glm::vec2(pickf(-150, 150), pickf(-150, 150));
    eng::input().pointerDown(2, c);
    step();
    const int moves = pick(1, 15);
    for (int i = 1; i <= moves; ++i) {
      eng::input().pointerMove(2, c + (to - c) * (static_cast<float>(i) / moves));
      step();
    }
    step(pick(0, 90));  // held
    eng::input().pointerUp(2, to);
    step();
  }
  void pinch() {
    const glm::vec2 c(pickf(100, 620), pickf(200, 1100));
    float d = pickf(20, 600);
    const float to = pickf(20, 600);
    auto place = [&](float dist, bool down) {
      const glm::vec2 off(dist / 2, 0);
      if (down) {
        eng::input().pointerDown(3, c - off);
        eng::input().pointerDown(4, c + off);
      } else {
        eng::input().pointerMove(3, c - off);
        eng::input().pointerMove(4, c + off);
      }
    };
    place(d, true);
    step();
    const int n = pick(1, 20);
    for (int i = 1; i <= n; ++i) {
      place(d + (to - d) * i / n, false);
      step();
    }
    eng::input().pointerUp(3, c - glm::vec2(to / 2, 0));
    eng::input().pointerUp(4, c + glm::vec2(to / 2, 0));
    step();
  }
  // A few fingers down, wandering and lifted in any order (some cancelled).
  void strayFingers() {
    const int fingers = pick(1, 4);
    std::vector<glm::vec2> at;
    for (int f = 0; f < fingers; ++f) {
      at.push_back({pickf(0, 720), pickf(0, 1280)});
      eng::input().pointerDown(10 + f, at.back());
      if (pick(0, 1)) step();
    }
    for (int i = pick(1, 30); i > 0; --i) {
      const int f = pick(0, fingers - 1);
      at[static_cast<std::size_t>(f)] += glm::vec2(pickf(-40, 40), pickf(-40, 40));
      eng::input().pointerMove(10 + f, at[static_cast<std::size_t>(f)]);
      step();
    }
    for (int f = 0; f < fingers; ++f) {
      if (pick(0, 3) == 0)
        eng::input().pointerCancel(10 + f);
      else
        eng::input().pointerUp(10 + f, at[static_cast<std::size_t>(f)]);
      if (pick(0, 1)) step();
    }
    step();
  }
  void randomKey() {
    static const eng::Key keys[] = {eng::Key::W,    eng::Key::A,     eng::Key::S,     eng::Key::D,
                                    eng::Key::Q,    eng::Key::E,     eng::Key::Up,    eng::Key::Down,
                                    eng::Key::Left, eng::Key::Right, eng::Key::Space, eng::Key::Escape};
    // Space (rebuild) and Escape (pause / leave) less often than the moves.
    const int k = pick(0, 40) == 0 ? pick(10, 11) : pick(0, 9);
    eng::input().keyDown(keys[k]);
    note(std::string("key") + std::to_string(k));
    step(pick(1, 40));
  }

  // The bot on the live maze: the first slide towards the exit from wherever the
  // player stands, again and again (re-planned each time, so buffered input that
  // carried it further does no harm). By keys; by the joystick once it has been used
  // (each release then has its short guard while the knob glides back).
  bool idle(Player* p) const { return p->isCanmove && !(p->anim && p->anim->GetBool("IsRun")); }
  void joystickMove(bot::Dir d) {
    eng::GameObject* o = eng::world().find("Joystick");
    TJoyStick* stick = o ? o->getComponent<TJoyStick>() : nullptr;
    if (!stick) return;
    static const glm::vec2 way[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const glm::vec2 c = stick->POSISTION2, to = c + way[static_cast<int>(d)] * (stick->DISTANCE * 0.9f);
    Player* p = Player::instance;
    eng::input().pointerDown(2, c);
    step();
    eng::input().pointerMove(2, to);
    step();
    for (int i = 0; i < 60 && Player::instance == p && p->isCanmove; ++i) step();
    eng::input().pointerMove(2, c);
    step();
    eng::input().pointerUp(2, c);
    step();
  }
  void solve(std::size_t maxMoves = SIZE_MAX) {
    Player* p = Player::instance;
    Maze* m = Maze::instance;
    if (!p || !m || !p->currentCell || p->hasWon() || !idle(p)) return;
    bot::Grid g;
    g.width = m->size.x;
    g.height = m->size.z;
    g.walls.assign(static_cast<std::size_t>(g.height), std::vector<int>(static_cast<std::size_t>(g.width), 15));
    for (int x = 0; x < g.width; ++x)
      for (int z = 0; z < g.height; ++z)
        if (MazeCell* c = m->GetCell({x, z}))
          g.walls[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = c->value;
    g.end = {static_cast<int>(m->coordinateEnd.x), static_cast<int>(m->coordinateEnd.y)};
    static const eng::Key keys[4] = {eng::Key::W, eng::Key::D, eng::Key::S, eng::Key::A};
    ++solves_;
    const auto first = bot::planSlides(g, {p->currentCell->coordinates.x, p->currentCell->coordinates.z});
    if (!first) return;
    int stalled = 0;  // moves that went nowhere (an advert or a panel in the way)
    for (std::size_t moves = 0; moves < std::min(maxMoves, 2 * first->size() + 10) && stalled < 3; ++moves) {
      if (Player::instance != p || Maze::instance != m || !inPlay() || p->hasWon() || !p->currentCell) break;
      const auto plan = bot::planSlides(g, {p->currentCell->coordinates.x, p->currentCell->coordinates.z});
      if (!plan || plan->empty()) break;
      const bot::Dir d = plan->front().dir;
      if (TJoyStick::stateTouch == TJoyStick::TOUCH_STASE::STATE_UP) {
        joystickMove(d);
      } else {
        eng::input().keyDown(keys[static_cast<int>(d)]);
        step();
      }
      const IntVector2 before = p->currentCell->coordinates;
      for (int i = 0; i < 600 && Player::instance == p && inPlay() && !idle(p); ++i) step();
      stalled = Player::instance == p && p->currentCell && p->currentCell->coordinates == before ? stalled + 1 : 0;
    }
    if (Player::instance != p || !p->hasWon()) return;
    ++wins_;
    // The win panel, then mostly on to the next level.
    step(static_cast<int>(bot::kWinPanelSeconds * 60));
    const int r = pick(0, 9);
    if (r < 6)
      pressButton("ButtonNext");
    else if (r < 8)
      pressButton("ButtonHome");
  }

  void menuAction() {
    const int r = pick(0, 99);
    note("menu " + std::to_string(r));
    if (r < 35) {
      if (!pressButton("Level ")) pressButton("Button");
    } else if (r < 55) {
      if (!pressButton("ButtonEasy") && !pressButton("Consent")) pressButton("");
    } else if (r < 62) {
      pressButton(pick(0, 1) ? "ButtonNormal" : "ButtonHard");
    } else if (r < 82) {
      pressButton("");
    } else if (r < 86) {
      eng::input().keyDown(eng::Key::Escape);
      step();
    } else if (r < 93) {
      step(pick(1, 120));
    } else if (r < 97) {
      randomSwipe();
    } else {
      eng::loadScene("Menu");
      step(pick(1, 30));
    }
  }

  void playAction() {
    const int r = pick(0, 99);
    note("play " + std::to_string(r));
    if (r < 14)
      randomKey();
    else if (r < 26)
      randomSwipe();
    else if (r < 36)
      joystickDrag();
    else if (r < 41)
      pinch();
    else if (r < 58)
      pressButton("");
    else if (r < 62)
      strayFingers();
    else if (r < 66)
      press({pickf(0, 720), pickf(0, 1280)});
    else if (r < 78)
      step(pick(1, 180));
    else if (r < 91)
      solve(static_cast<std::size_t>(pick(1, 12)));
    else if (r < 94)
      solve();
    else if (r < 96) {
      eng::loadScene("Scene");
      step(pick(1, 30));
    } else {
      pressButton("ButtonNext");
    }
  }

  // --- checks ---

  void checkCounts() {
    if (!inPlay()) return;
    const nlohmann::json counts = liveCountsState();
    for (auto& [what, n] : counts.items())
      if (n.get<int>() > 1) {
        ADD_FAILURE() << "frame " << frames_ << ": " << n << " live " << what << " after " << lastActions();
        ++broken_;
      }
  }

  // Valid ranges, memory and store in step.
  void checkStore() {
    std::map<std::string, int> all = eng::settings().all();
    std::set<std::string> allowed = {"IS__GUIDE", "Hint_Count", LastModePlayed::kLastModeKey};
    // The settings panel's keys, with their ranges.
    const std::map<std::string, int> settingMax = {
        {PlayerSettings::kMusicVolumeKey, 100}, {PlayerSettings::kSfxVolumeKey, 100},
        {PlayerSettings::kJoystickSideKey, 1},  {PlayerSettings::kJoystickShownKey, 1},
        {PlayerSettings::kHighContrastKey, 1},  {PlayerSettings::kReducedMotionKey, 1},
        {PlayerSettings::kQuickStartKey, 1},    {PlayerSettings::kHapticsKey, 1},
        {PlayerSettings::kAudioGuideKey, 1}};
    for (const auto& [k, max] : settingMax) allowed.insert(k);
    const char* bases[3] = {"LEVEL_EASY", "LEVEL_NORMAL", "LEVEL_HARD"};
    for (const char* b : bases) {
      allowed.insert(b);
      const std::string mode = std::string(b).substr(6);
      for (int i = 0; i < 20; ++i)
        for (const std::string& base : {std::string(b), "BEST_TIME_" + mode, "BEST_SLIDES_" + mode})
          allowed.insert(base + std::to_string(i));
    }
    auto get = [&](const std::string& k, int d) { return all.count(k) ? all[k] : d; };
    auto fail = [&](const std::string& what) {
      ADD_FAILURE() << "frame " << frames_ << ": " << what << " after " << lastActions();
      ++broken_;
    };
    // The daily maze's keys are dated: a random button may well be the daily entry.
    for (auto& [k, v] : all)
      if (!allowed.count(k) && k.rfind("DAILY_", 0) != 0 && !isBestRunKey(k)) fail("a key the game never writes: " + k);
    for (const auto& [k, max] : settingMax)
      if (all.count(k) && (all[k] < 0 || all[k] > max)) fail(k + " out of range: " + std::to_string(all[k]));
    const int hints = get("Hint_Count", 3);
    maxHints_ = std::max(maxHints_, hints);
    if (hints < 0) fail("hint count " + std::to_string(hints));
    if (get("IS__GUIDE", 1) != 0 && get("IS__GUIDE", 1) != 1) fail("guide flag out of range");
    for (int mode = 0; mode < 3; ++mode) {
      const int count = get(bases[mode], 0);
      if (count < 0 || count > 20) fail(std::string(bases[mode]) + " = " + std::to_string(count));
      for (int i = 0; i < 20; ++i) {
        const int star = get(bases[mode] + std::to_string(i), 0);
        if (star < 0 || star > std::max(3, maxHints_))
          fail(bases[mode] + std::to_string(i) + " = " + std::to_string(star));
        if (star > 0 && i >= count) fail(bases[mode] + std::to_string(i) + " has a star on a locked level");
      }
      // Every change is stored as it is made: memory never holds more than the store.
      if (auto level = ScoreCOntrol::levelOfMode(mode); level && level->Get() != count)
        fail(std::string(bases[mode]) + " differs between memory and the store");
      if (auto stars = ScoreCOntrol::levelArrayOfMode(mode))
        for (int i = 0; i < 20; ++i)
          if (stars->Get(i) != get(bases[mode] + std::to_string(i), 0))
            fail(bases[mode] + std::to_string(i) + " differs between memory and the store");
    }
    if (ScoreCOntrol::hintCount->Get() != hints) fail("the hint count differs between memory and the store");
    if (ScoreCOntrol::isGuide->Get() != get("IS__GUIDE", 1))
      fail("the guide flag differs between memory and the store");
  }

  // --- bookkeeping ---

  void note(const std::string& a) {
    actions_.push_back(a + "@" + std::to_string(frames_));
    if (actions_.size() > 12) actions_.erase(actions_.begin());
  }
  std::string lastActions() const {
    std::string s;
    for (auto& a : actions_) s += a + " ";
    return s;
  }
  // Every second of frames: where the time goes, and the live-object counts.
  void sample() {
    const nlohmann::json panels = playPanelsState();
    if (!inPlay())
      ++where_["menu"];
    else if (panels.is_object() && panels.value("pause", false))
      ++where_["paused"];
    else if (panels.is_object() && panels.value("win", false))
      ++where_["won"];
    else if (panels.is_object() && panels.value("video", false))
      ++where_["video"];
    else if (Player::instance && idle(Player::instance))
      ++where_["idle"];
    else if (!Player::instance)
      ++where_["noplayer"];
    else if (Player::instance->inStartSequence())
      ++where_["start"];
    else if (!Player::instance->isCanmove)
      ++where_["walking"];
    else
      ++where_["running-anim"];
    checkCounts();
    if (frames_ % 600 == 0) checkStore();
  }

  // The menu, then Hard level 1 from a fresh build, each settled: what a leak would grow.
  Probe probe() {
    Probe p;
    // The same probe every time: the settings the random presses changed go back to their
    // defaults (reduced motion, for one, changes what is still running after 300 frames).
    PlayerSettings::setReducedMotion(false);
    PlayerSettings::setHighContrast(false);
    PlayerSettings::setJoystickShown(true);
    eng::loadScene("Menu");
    step(150);
    p.menuObjects = eng::world().liveCount();
    ScoreCOntrol::mcurrentMode = 2;
    ScoreCOntrol::mcurrentLevel = 1;
    if (ScoreCOntrol::levelOfMode(2))
      ScoreCOntrol::setCurrentLevel(ScoreCOntrol::levelArrayOfMode(2), ScoreCOntrol::levelOfMode(2));
    eng::loadScene("Scene");
    step(300);
    p.playObjects = eng::world().liveCount();
    p.routines = eng::Engine::get().routines().count();
    p.tweens = eng::Engine::get().tweens().count();
    services_->openedUrls.clear();  // the headless stand-in records every address opened
    p.rss = rssKib();
    // Exactly one of everything once the level has settled.
    const nlohmann::json counts = liveCountsState();
    for (auto& [what, n] : counts.items())
      if (n.get<int>() != 1) {
        ADD_FAILURE() << "probe at frame " << frames_ << ": " << n << " live " << what;
        ++broken_;
      }
    return p;
  }

  std::string dir_;
  eng::RecordingServices* services_ = nullptr;
  std::mt19937 rng_;
  long long frames_ = 0;
  int errors_ = 0, broken_ = 0, solves_ = 0, wins_ = 0, maxHints_ = 3;
  std::string lastError_;
  std::map<std::string, int> presses_;  // buttons pressed, by name
  std::map<std::string, int> where_;    // seconds spent, by situation
  std::vector<std::string> actions_;    // the last few actions, for failure messages
};

TEST_F(Soak, RandomPlayForSimulatedMinutesLeavesOneOfEverythingSoundValuesAndFlatMemory) {
  const int minutes = std::max(6, envInt("CORRIDORS_SOAK_MINUTES", SOAK_SANITIZED ? 8 : 30));
  const unsigned seed = static_cast<unsigned>(envInt("CORRIDORS_SOAK_SEED", 7));
  rng_.seed(seed);
  const int window = std::max(1, minutes / 6);
  std::printf("soak: %d simulated minutes, seed %u, windows of %d minutes\n", minutes, seed, window);

  std::vector<Probe> probes;  // one per minute, taken at its end
  for (int minute = 1; minute <= minutes && broken_ < 10; ++minute) {
    while (frames_ < minute * kFramesPerMinute - 450) {
      inPlay() ? playAction() : menuAction();
    }
    probes.push_back(probe());
    step(static_cast<int>(std::max<long long>(0, minute * kFramesPerMinute - frames_)));
  }
  checkStore();

  // The play scene, settled, holds exactly one of each.
  if (!inPlay()) eng::loadScene("Scene");
  step(360);
  const nlohmann::json counts = liveCountsState();
  for (const char* what : {"maze", "player", "stage", "startMarker", "endMarker", "hintList", "playerCamera"})
    EXPECT_EQ(counts.value(what, -1), 1) << what;

  // The file holds what the game holds.
  std::map<std::string, int> held = eng::settings().all();
  auto reopened = platform::SqliteSettingsStore::open(dir_ + "/settings.db", true);
  ASSERT_TRUE(reopened.store) << reopened.reason;
  EXPECT_EQ(reopened.store->all(), held);

  // Flat memory: the late probes are no bigger than the early ones.
  auto worst = [&](std::size_t from, std::size_t to) {
    Probe m;
    for (std::size_t i = from; i < to && i < probes.size(); ++i) {
      m.menuObjects = std::max(m.menuObjects, probes[i].menuObjects);
      m.playObjects = std::max(m.playObjects, probes[i].playObjects);
      m.routines = std::max(m.routines, probes[i].routines);
      m.tweens = std::max(m.tweens, probes[i].tweens);
      m.rss = std::max(m.rss, probes[i].rss);
    }
    return m;
  };
  ASSERT_GE(probes.size(), static_cast<std::size_t>(2 * window));
  const Probe early = worst(0, static_cast<std::size_t>(window));
  const Probe late = worst(probes.size() - static_cast<std::size_t>(window), probes.size());
  EXPECT_LE(late.menuObjects, early.menuObjects);
  EXPECT_LE(late.playObjects, early.playObjects);
  EXPECT_LE(late.routines, early.routines);
  EXPECT_LE(late.tweens, early.tweens);
  // RSS with slack for the allocator. Under AddressSanitizer freed memory sits in its
  // quarantine (hundreds of MiB, filling for many minutes), so there the counts above
  // must say it.
  if (!SOAK_SANITIZED) {
    EXPECT_LE(late.rss, early.rss + 8 * 1024) << "RSS grew from " << early.rss << " KiB to " << late.rss << " KiB";
  }

  std::string pressed;
  for (auto& [name, n] : presses_) pressed += " " + name + "=" + std::to_string(n);
  std::printf("soak: %lld frames, %d solves, %d wins, %d error lines (last: %s)\n", frames_, solves_, wins_, errors_,
              lastError_.c_str());
  std::printf("soak: probes early/late: menu %zu/%zu play %zu/%zu routines %zu/%zu tweens %zu/%zu rss %ld/%ld KiB\n",
              early.menuObjects, late.menuObjects, early.playObjects, late.playObjects, early.routines, late.routines,
              early.tweens, late.tweens, early.rss, late.rss);
  std::printf("soak: presses:%s\n", pressed.c_str());
  std::string where;
  for (auto& [name, n] : where_) where += " " + name + "=" + std::to_string(n) + "s";
  std::printf("soak: time:%s\n", where.c_str());
  EXPECT_GT(wins_, 0) << "the soak never won a level";
}

}  // namespace
