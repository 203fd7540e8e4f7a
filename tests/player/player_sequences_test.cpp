// The start sequence, the win and its progress, and a whole level walked by keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "engine/render/camera.h"
#include "game/attempt.h"
#include "game/best_results.h"
#include "game/platform.h"
#include "maze/maze_par.h"
#include "play_fixture.h"

using namespace corridors;

namespace {

using PlayerSequencesTest = PlayFixture;

float yawOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(PlayerSequencesTest, StartSequenceFollowsItsTimeline) {
  open(0, 1);
  ASSERT_TRUE(until([] { return Player::instance && Player::instance->currentCell; }, 10));
  const double placed = eng::time().time;
  Player* p = Player::instance;
  const glm::vec3 begin = GameManager::instance->platformInstance->posPlayerBegin->transform().position();
  eng::GameObject* cam = p->playerCamera.get();
  eng::GameObject* view = CameraManager::instance->camera2.get();
  auto at = [&](double t) { step(static_cast<int>(std::lround((placed + t - eng::time().time) * 60.0))); };

  EXPECT_EQ(cam->parent(), nullptr) << "the camera was detached at placement";
  EXPECT_EQ(cell(), IntVector2(0, 9));
  at(0.9);
  EXPECT_FALSE(p->isCanmove);
  EXPECT_FALSE(p->anim->GetBool("IsRun"));
  EXPECT_NEAR(glm::distance(p->transform().position(), begin), 0.0f, 1e-4f) << "still on the stage";
  at(1.1);
  EXPECT_TRUE(p->anim->GetBool("IsRun"));
  EXPECT_FALSE(panel("ui") || panel("win") || panel("pause"));
  at(1.55);
  EXPECT_NEAR(yawOf(p->HandleCharacter->transform().rotation()), 90.0f, 1.0f) << "facing East";
  at(2.95);
  EXPECT_FALSE(p->isCanmove);
  EXPECT_FALSE(panel("ui"));
  at(3.05);
  EXPECT_TRUE(p->isCanmove);
  EXPECT_FALSE(p->anim->GetBool("IsRun"));
  EXPECT_TRUE(panel("ui"));
  EXPECT_NEAR(glm::distance(p->transform().position(), Maze::instance->GetCell({0, 9})->transform().position()), 0.0f,
              1e-4f);
  EXPECT_GT(glm::distance(cam->transform().position(), view->transform().position()), 0.01f) << "still flying";
  at(3.25);
  EXPECT_NEAR(cam->getComponent<eng::Camera>()->fieldOfView, view->getComponent<eng::Camera>()->fieldOfView, 1e-3f);
  at(4.05);
  EXPECT_NEAR(glm::distance(cam->transform().position(), view->transform().position()), 0.0f, 1e-3f);
  EXPECT_NEAR(std::fabs(glm::dot(cam->transform().rotation(), view->transform().rotation())), 1.0f, 1e-4f);
}

// During the walk-in input is only buffered: no reversal (which would cancel the walk-in
// and keep the play panel away), and the next slide clears the buffer.
TEST_F(PlayerSequencesTest, InputDuringTheWalkInIsBufferedWithoutReversal) {
  struct Case {
    const char* what;
    double at;  // seconds after placement
  } cases[] = {{"on the stage", 1.5}, {"already over the start cell", 2.85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    open(0, 1);
    ASSERT_TRUE(until([] { return Player::instance && Player::instance->currentCell; }, 10));
    run(static_cast<float>(c.at));
    key(eng::Key::S);  // opposite of the initial heading North
    EXPECT_EQ(Player::instance->directionKeyWating, MazeDirection::South);
    ASSERT_TRUE(until([this] { return panel("ui"); }, 90)) << "the walk-in must end with the play panel";
    EXPECT_TRUE(idle());
    EXPECT_EQ(cell(), IntVector2(0, 9));
    EXPECT_EQ(Player::instance->directionKeyWating, MazeDirection::South) << "kept, not run";
    slide(eng::Key::D);
    EXPECT_EQ(cell(), IntVector2(2, 9)) << "no buffered South after the slide";
  }
}

// Puts the player on an open neighbour of the exit and slides onto the exit from there.
void walkOntoExit() {
  Maze* maze = Maze::instance;
  MazeCell* exit = maze->GetCell({static_cast<int>(maze->coordinateEnd.x), static_cast<int>(maze->coordinateEnd.y)});
  struct Side {
    int bit;
    IntVector2 step;
    eng::Key back;
  } sides[] = {{1, {0, -1}, eng::Key::S}, {4, {0, 1}, eng::Key::W}, {8, {-1, 0}, eng::Key::D}};
  for (const Side& s : sides) {
    if (exit->value & s.bit) continue;
    Player::instance->SetLocationDirect(maze->GetCell(exit->coordinates + s.step));
    eng::input().keyDown(s.back);
    eng::Engine::get().step(1.0f / 60.0f);
    return;
  }
  FAIL() << "the exit has no open side inside the maze";
}

TEST_F(PlayerSequencesTest, WinUnlocksOnlyTheNewestLevelAndStarsTheHintCount) {
  struct Case {
    int hints, completed, level;
    int completedAfter, stars, picture;
  } cases[] = {
      {3, 0, 1, 1, 3, 3},     // the first level
      {2, 2, 3, 3, 2, 2},     // the newest playable level
      {2, 3, 3, 3, 2, 2},     // the newest completed level again: nothing more unlocks
      {0, 5, 3, 5, 1, 1},     // an earlier level: only its stars change, at least 1
      {7, 0, 1, 1, 7, 3},     // more hints than pictures: the fullest picture
      {1, 19, 20, 20, 1, 1},  // the last level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hints " << c.hints << ", level " << c.level);
    SetUp();
    eng::settings().setInt("Hint_Count", c.hints);
    eng::settings().setInt("LEVEL_EASY", c.completed);
    eng::settings().setInt("LEVEL_EASY" + std::to_string(c.level - 1), 3);
    openPlayable(0, c.level);
    walkOntoExit();
    ASSERT_TRUE(until([this] { return cell() == IntVector2(19, 8); }, 60));
    EXPECT_EQ(played("win"), 1);
    EXPECT_EQ(stored("LEVEL_EASY"), c.completedAfter);
    EXPECT_EQ(stored("LEVEL_EASY" + std::to_string(c.level - 1)), c.stars);
    EXPECT_EQ(ScoreCOntrol::mcurrentLevel, c.level + 1);
    GameManager* gm = GameManager::instance;
    EXPECT_EQ(gm->starGameOver->sprite, gm->sprBigStart[static_cast<std::size_t>(c.picture - 1)]);
    EXPECT_EQ(gm->textGameOver->text, std::to_string(c.level));
    EXPECT_TRUE(Player::instance->hasWon());
  }
}

// Remembers, for each write, whether a batch was open, and how many batches ended.
class BatchLog : public eng::MemorySettingsStore {
 public:
  void beginBatch() override { ++depth; }
  void endBatch() override {
    if (--depth == 0) ++batches;
  }
  void setInt(const std::string& key, int value) override {
    (depth > 0 ? inBatch : outside).push_back(key);
    MemorySettingsStore::setInt(key, value);
  }
  int depth = 0, batches = 0;
  std::vector<std::string> inBatch, outside;
};

// A win writes its count and its star in one batch: a kill keeps both or neither.
TEST_F(PlayerSequencesTest, AWinIsStoredAsOneBatch) {
  auto owned = std::make_unique<BatchLog>();
  BatchLog* store = owned.get();
  eng::setSettings(std::move(owned));
  store->MemorySettingsStore::setInt("IS__GUIDE", 0);
  openPlayable(0, 1);
  walkOntoExit();
  ASSERT_TRUE(until([this] { return cell() == IntVector2(19, 8); }, 60));
  EXPECT_EQ(store->batches, 1);
  EXPECT_EQ(store->depth, 0);
  for (const std::string& key : store->outside) EXPECT_EQ(key.rfind("LEVEL_", 0), std::string::npos) << key;
  EXPECT_NE(std::find(store->inBatch.begin(), store->inBatch.end(), "LEVEL_EASY"), store->inBatch.end());
  for (const char* best : {"BEST_TIME_EASY0", "BEST_SLIDES_EASY0"})
    EXPECT_NE(std::find(store->inBatch.begin(), store->inBatch.end(), best), store->inBatch.end()) << best;
  EXPECT_EQ(stored("LEVEL_EASY"), 1);
  EXPECT_EQ(stored("LEVEL_EASY0"), 3);
}

TEST_F(PlayerSequencesTest, WinPanelFollowsTwoSecondsAfterTheArrival) {
  openPlayable(0, 1);
  walkOntoExit();
  ASSERT_TRUE(until([this] { return played("win") == 1; }, 60));
  run(1.9f);
  EXPECT_TRUE(panel("ui"));
  EXPECT_FALSE(panel("win"));
  run(0.2f);
  EXPECT_TRUE(panel("win"));
  EXPECT_FALSE(panel("ui"));
}

// A win keeps whichever of the time and the slides beat the stored best (none stored,
// or a stored value that is no time at all, is beaten by anything), and the win panel
// says so.
TEST_F(PlayerSequencesTest, AWinKeepsTheBestTimeAndSlidesThatImproved) {
  const struct {
    int storedTime, storedSlides;
    bool newTime, newSlides;
    const char *beaten, *previous;  // the win panel's words for them
  } cases[] = {
      {0, 0, true, true, "First clear!", ""},
      {1, 1, false, false, "", "best 0:00 \u00b7 1"},
      {999999, 1, true, false, "New best time!", "best 16:39 \u00b7 1"},
      {1, 9, false, true, "Fewest slides!", "best 0:00 \u00b7 9"},
      {-5, 7, true, true, "New best time! Fewest slides!", "best - \u00b7 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.storedTime) + " ms, " + std::to_string(c.storedSlides) + " slides");
    SetUp();
    if (c.storedTime != 0) eng::settings().setInt("BEST_TIME_EASY2", c.storedTime);
    if (c.storedSlides != 0) eng::settings().setInt("BEST_SLIDES_EASY2", c.storedSlides);
    eng::settings().setInt("LEVEL_EASY", 5);
    openPlayable(0, 3);
    run(0.5f);
    walkOntoExit();  // one slide of one cell: 0.4 s
    ASSERT_TRUE(until([this] { return panel("win"); }, 240));
    step();  // the panel fills itself in its first frame (it fades in from nothing)
    const WinResult& r = BestResults::lastWin;
    EXPECT_EQ(r.slides, 1);
    EXPECT_NEAR(r.timeMs, 400, 20);
    EXPECT_EQ(r.timeMs, Attempt::current().timeMs());
    EXPECT_EQ(r.newBestTime, c.newTime);
    EXPECT_EQ(r.newBestSlides, c.newSlides);
    EXPECT_EQ(stored("BEST_TIME_EASY2"), c.newTime ? r.timeMs : c.storedTime);
    EXPECT_EQ(stored("BEST_SLIDES_EASY2"), c.newSlides ? 1 : c.storedSlides);
    EXPECT_EQ(stored("BEST_TIME_EASY1"), -999) << "other levels untouched";
    EXPECT_EQ(eng::world().findAny("NewBest")->activeSelf(), c.newTime || c.newSlides);
    EXPECT_EQ(eng::world().findAny("Subtitle")->activeSelf(), !(c.newTime || c.newSlides));
    EXPECT_EQ(eng::world().findAny("NewBest")->getComponent<eng::UIText>()->text, c.beaten);
    EXPECT_EQ(eng::world().findAny("PreviousBest")->getComponent<eng::UIText>()->text, c.previous);
    EXPECT_TRUE(eng::world().findAny("ParMatched")->activeSelf()) << "one slide is within any par";
  }
}

// Once won, the level is over: reaching the exit again must not unlock or star the
// following level, which has not been played.
TEST_F(PlayerSequencesTest, AfterAWinDirectionInputIsIgnored) {
  openPlayable(0, 1);
  walkOntoExit();
  ASSERT_TRUE(until([this] { return played("win") == 1; }, 60));
  slide(eng::Key::W);  // off the exit...
  walkOntoExit();      // ...and onto it again
  run(0.5f);
  EXPECT_NE(cell(), IntVector2(19, 8)) << "placement works, movement does not";
  EXPECT_EQ(played("win"), 1);
  EXPECT_EQ(stored("LEVEL_EASY"), 1);
  EXPECT_EQ(stored("LEVEL_EASY1"), 0) << "level 2 has no stars";
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 2);
}

TEST_F(PlayerSequencesTest, AfterAWinUndoDoesNothing) {
  openPlayable(0, 1);
  walkOntoExit();
  ASSERT_TRUE(until([this] { return played("win") == 1; }, 60));
  const int slides = Attempt::current().slides();
  key(eng::Key::U);
  run(0.5f);
  EXPECT_EQ(cell(), IntVector2(19, 8));
  EXPECT_EQ(Attempt::current().slides(), slides);
}

TEST_F(PlayerSequencesTest, NextAfterLevelTwentyBuildsLevelOne) {
  eng::settings().setInt("LEVEL_EASY", 19);
  openPlayable(0, 20);
  walkOntoExit();
  ASSERT_TRUE(until([this] { return panel("win"); }, 240));
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 21);
  press("ButtonNext");
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 1);
  untilPlayable();
  EXPECT_EQ(stored("LEVEL_EASY"), 20);
  EXPECT_FALSE(Player::instance->hasWon());
}

// The solution of a level as cell-by-cell steps, found by breadth-first search over its
// wall masks (the walking order is not in the level data).
std::vector<IntVector2> solution(int mode, int number) {
  auto level = Level::initLevel(mode, number);
  level->init();
  const IntVector2 start(static_cast<int>(level->POS_BEGIN.x), static_cast<int>(level->POS_BEGIN.y));
  const IntVector2 end(static_cast<int>(level->POS_END.x), static_cast<int>(level->POS_END.y));
  const IntVector2 steps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // N E S W, bits 1 2 4 8
  std::map<std::pair<int, int>, IntVector2> from;
  std::deque<IntVector2> queue{start};
  from[{start.x, start.z}] = start;
  while (!queue.empty()) {
    IntVector2 c = queue.front();
    queue.pop_front();
    for (int d = 0; d < 4; ++d) {
      if (level->array2D[c.z][c.x] & (1 << d)) continue;
      IntVector2 n = c + steps[d];
      if (n.x < 0 || n.z < 0 || n.x >= level->WIDTH || n.z >= level->HEIGHT || from.count({n.x, n.z})) continue;
      from[{n.x, n.z}] = c;
      queue.push_back(n);
    }
  }
  std::vector<IntVector2> path{end};
  while (path.back() != start) path.push_back(from.at({path.back().x, path.back().z}));
  return {path.rbegin(), path.rend()};
}

TEST_F(PlayerSequencesTest, LevelEasyOneWalkedByKeysIsWon) {
  const std::vector<IntVector2> path = solution(0, 1);
  ASSERT_EQ(path.size() * 2, 298u) << "as long as the level's hint path";
  openPlayable(0, 1);
  int slides = 0;
  while (!Player::instance->hasWon()) {
    ASSERT_LT(++slides, 400) << "lost at " << cell().x << ", " << cell().z;
    std::size_t i = 0;
    while (i < path.size() && path[i] != cell()) ++i;
    ASSERT_LT(i + 1, path.size()) << "off the path at " << cell().x << ", " << cell().z;
    const IntVector2 d(path[i + 1].x - path[i].x, path[i + 1].z - path[i].z);
    slide(d.x > 0 ? eng::Key::D : d.x < 0 ? eng::Key::A : d.z < 0 ? eng::Key::W : eng::Key::S);
  }
  EXPECT_EQ(cell(), path.back());
  ASSERT_TRUE(until([this] { return panel("win"); }, 180));
  EXPECT_EQ(stored("LEVEL_EASY"), 1);
  EXPECT_EQ(stored("LEVEL_EASY0"), 3);
  EXPECT_EQ(GameManager::instance->textGameOver->text, "1");

  // Walked along the path, slide by slide: the par, matched, and the level's first bests.
  step();
  const int par = solutionSlides(*Maze::instance);
  EXPECT_EQ(Attempt::current().slides(), par);
  EXPECT_EQ(stored("BEST_SLIDES_EASY0"), par);
  EXPECT_EQ(stored("BEST_TIME_EASY0"), Attempt::current().timeMs());
  auto text = [](const char* name) { return eng::world().find(name)->getComponent<eng::UIText>()->text; };
  EXPECT_EQ(text("Par"), "par " + std::to_string(par));
  EXPECT_EQ(text("AttemptResult"),
            formatAttemptTime(Attempt::current().timeMs()) + " \u00b7 " + std::to_string(par) + " slides");
  EXPECT_TRUE(eng::world().findAny("ParMatched")->activeSelf());
  EXPECT_TRUE(eng::world().findAny("NewBest")->activeSelf());
}

}  // namespace
