// The audio guide: what it says at a stop, at a wall and at the exit, and a bot that
// wins Easy 1 knowing nothing but what the guide says.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "game/attempt.h"
#include "play_fixture.h"
#include "player/audio_guide.h"

using namespace corridors;

namespace {

// One stop as the guide says it: the open ways and the exit's offset (east, south).
struct Heard {
  std::vector<int> open;  // 0 north, 1 east, 2 south, 3 west
  int east = 0, south = 0;
};

bool parseStop(const std::string& s, Heard& h) {
  static const char* names[4] = {"north", "east", "south", "west"};
  const std::size_t semi = s.find("; exit: ");
  if (s.rfind("open: ", 0) != 0 || semi == std::string::npos) return false;
  h = Heard{};
  const std::string open = s.substr(6, semi - 6), exit = s.substr(semi + 8);
  for (int d = 0; d < 4; ++d)
    if (open.find(names[d]) != std::string::npos) h.open.push_back(d);
  std::istringstream in(exit);
  for (std::string part; std::getline(in, part, ',');) {
    std::istringstream p(part);
    int n = 0;
    std::string dir;
    if (!(p >> n >> dir)) continue;
    if (dir == "east") h.east = n;
    if (dir == "west") h.east = -n;
    if (dir == "south") h.south = n;
    if (dir == "north") h.south = -n;
  }
  return true;
}

// Depth-first over stops, each known by its offset to the exit (the only place the bot
// knows): an untried open way, the one toward the exit first; else back the way it came.
class GuideBot {
 public:
  int next(const Heard& h) {
    const std::pair<int, int> at{h.east, h.south};
    auto [it, fresh] = tried_.try_emplace(at);
    if (fresh && last_ >= 0) cameFrom_[at] = (last_ + 2) % 4;
    int best = -1, bestScore = 1 << 30;
    for (int d : h.open) {
      if (it->second.count(d)) continue;
      const int toward =
          (d == 1 && h.east > 0) || (d == 3 && h.east < 0) || (d == 2 && h.south > 0) || (d == 0 && h.south < 0);
      const int back = cameFrom_.count(at) && cameFrom_[at] == d;
      const int score = (toward ? 0 : 2) + (back ? 4 : 0);
      if (score < bestScore) {
        bestScore = score;
        best = d;
      }
    }
    if (best < 0) best = cameFrom_.count(at) ? cameFrom_[at] : h.open.front();
    it->second.insert(best);
    last_ = best;
    return best;
  }

 private:
  std::map<std::pair<int, int>, std::set<int>> tried_;
  std::map<std::pair<int, int>, int> cameFrom_;
  int last_ = -1;
};

class AudioGuideTest : public PlayFixture {
 protected:
  std::string said() const {
    const nlohmann::json j = AudioGuide::state();
    return j.is_null() ? "" : j.get<std::string>();
  }
};

TEST_F(AudioGuideTest, SaysTheOpenWaysTheExitAWallAndTheWin) {
  openPlayable(0, 1);
  EXPECT_EQ(said(), "") << "off by default";
  PlayerSettings::setAudioGuide(true);
  step(2);
  // Easy 1 starts at column 0, row 9; its exit is column 19, row 8.
  ASSERT_EQ(said().rfind("open: ", 0), 0u) << said();
  EXPECT_NE(said().find("; exit: 19 east, 1 north"), std::string::npos) << said();
  Heard h;
  ASSERT_TRUE(parseStop(said(), h));
  int closed = -1;
  for (int d = 0; d < 4; ++d)
    if (std::find(h.open.begin(), h.open.end(), d) == h.open.end()) closed = d;
  ASSERT_GE(closed, 0);
  const eng::Key keys[4] = {eng::Key::W, eng::Key::D, eng::Key::S, eng::Key::A};
  slide(keys[closed]);
  step(2);
  EXPECT_EQ(said(), "wall");
}

TEST_F(AudioGuideTest, ABotThatOnlyListensWinsEasy1) {
  PlayerSettings::setAudioGuide(true);
  openPlayable(0, 1);
  step(2);
  GuideBot bot;
  const eng::Key keys[4] = {eng::Key::W, eng::Key::D, eng::Key::S, eng::Key::A};
  std::vector<std::string> transcript;
  for (int moves = 0; moves < 400 && !Player::instance->hasWon(); ++moves) {
    Heard h;
    ASSERT_TRUE(parseStop(said(), h)) << said();
    transcript.push_back(said());
    slide(keys[bot.next(h)]);
    step(2);
    if (said() == "wall") FAIL() << "the bot only takes ways the guide said are open";
  }
  step(2);
  ASSERT_TRUE(Player::instance->hasWon());
  const std::string last = said();
  EXPECT_EQ(last.rfind("Level complete, ", 0), 0u) << last;
  const nlohmann::json a = attemptState(GameManager::instance);
  EXPECT_EQ(last, "Level complete, " + formatAttemptTime(a["timeMs"].get<int>()) + ", " +
                      std::to_string(a["slides"].get<int>()) + " slides");
  EXPECT_LT(transcript.size(), 400u);
}

}  // namespace
