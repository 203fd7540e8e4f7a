// Solution-path markers: made hidden with the maze, shown for 4 seconds per request.
#include <map>
#include <vector>

#include "maze/hint.h"
#include "maze/hint_list.h"
#include "maze/hint_path.h"
#include "maze/levels/level.h"
#include "maze/maze_cell.h"
#include "maze/maze_directions.h"
#include "maze_fixture.h"

using namespace corridors;

namespace {

// Adds what the marker tests share: whether the current set is visible, and the display time in
// frames.
class Hints : public MazeWorld {
 protected:
  static bool shown(Maze* m) { return m->hintListInstance->gameObject()->activeInHierarchy(); }
  // 4 seconds at the fixture's step of 1/60 second.
  static constexpr int kFourSeconds = 240;  // frames
};

TEST_F(Hints, LevelEasy1GetsOneHiddenMarkerPerPathCell) {
  Maze* maze = build(0, 1);
  HintList* set = maze->hintListInstance.get();
  ASSERT_NE(set, nullptr);
  // The set hangs under no other object, so removing it is a matter of its own, tested with the
  // restart below.
  EXPECT_EQ(set->gameObject()->parent(), nullptr);
  EXPECT_FALSE(shown(maze));

  auto level = Level::initLevel(0, 1);
  level->init();
  ASSERT_EQ(set->hintList.size(), 149u);
  for (std::size_t j = 0; j < set->hintList.size(); ++j) {
    Hint* h = set->hintList[j].get();
    ASSERT_NE(h, nullptr);
    // HintArray is a flat list of pairs with the row first: entry 2j is z, entry 2j + 1 is x. The
    // 149 markers come from 298 numbers.
    const IntVector2 c(level->HintArray[2 * j + 1], level->HintArray[2 * j]);
    EXPECT_EQ(h->coordinates, c);
    EXPECT_EQ(h->gameObject()->parent(), set->gameObject());
    EXPECT_EQ(h->transform().localPosition, maze->cells[c.x][c.z]->transform().localPosition);
  }
  EXPECT_EQ(set->hintList[0]->gameObject()->name, "Hint1, 0");
  EXPECT_EQ(set->hintList[0]->transform().localPosition, glm::vec3(-8.5f, 0.0f, -8.5f));
  // Counted over the whole scene, so a stray marker outside the list would show.
  EXPECT_EQ(live<Hint>().size(), 149u);
}

// Each marker's chevron points to the next path cell: following them from the start
// cell walks the whole path through open sides and leaves by the exit, in every mode.
TEST_F(Hints, MarkersPointAlongThePathToTheExit) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    Maze* maze = build(mode, 1);
    auto level = Level::initLevel(mode, 1);
    level->init();
    const std::vector<MazeDirection> headings = hintHeadings(*level);
    ASSERT_EQ(headings.size(), level->HintArray.size() / 2);
    // Looks up a heading by (x, z), so the walk below depends on the directions alone and not on
    // the order of the list.
    std::map<std::pair<int, int>, MazeDirection> lead;
    for (std::size_t j = 0; j < headings.size(); ++j)
      lead[{level->HintArray[2 * j + 1], level->HintArray[2 * j]}] = headings[j];
    const HintList* set = maze->hintListInstance.get();
    for (std::size_t j = 0; j < set->hintList.size(); ++j)
      EXPECT_NEAR(
          std::fabs(glm::dot(set->hintList[j]->transform().localRotation, MazeDirections::ToRotation(headings[j]))),
          1.0f, 1e-5f);
    int x = static_cast<int>(level->POS_BEGIN.x), z = static_cast<int>(level->POS_BEGIN.y);
    // Rows grow southwards here, so north is z - 1. The row index is the direction's numeric
    // value.
    const int steps[4][3] = {{0, -1, 1}, {1, 0, 2}, {0, 1, 4}, {-1, 0, 8}};  // N E S W: dx, dz, wall bit
    // The start cell counts as walked, so a full walk ends equal to the number of path cells.
    std::size_t walked = 1;
    while (!(x == static_cast<int>(level->POS_END.x) && z == static_cast<int>(level->POS_END.y))) {
      ASSERT_TRUE(lead.count({x, z})) << x << ", " << z << " is not on the path";
      const MazeDirection d = lead[{x, z}];
      // None has no row in steps, so the walk must stop before using it as an index.
      ASSERT_NE(d, MazeDirection::None) << x << ", " << z;
      const int* s = steps[static_cast<int>(d)];
      ASSERT_EQ(level->array2D[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] & s[2], 0) << "through a wall";
      x += s[0];
      z += s[1];
      // More cells walked than the path has means one was visited twice; without this limit a ring
      // of markers would never end the loop.
      ASSERT_LE(++walked, headings.size()) << "walks in a loop";
    }
    EXPECT_EQ(walked, headings.size()) << "every path cell on the way";
    const MazeDirection out = lead[{x, z}];
    EXPECT_EQ(out, MazeDirection::East) << "the exit leads out";
  }
}

TEST(HintHeadings, CellsOffThePathOrOutsideTheGridLeadNowhere) {
  auto level = Level::initLevel(0, 1);
  level->init();
  // Two more pairs, row first: column 99 of row 0, and row -1 of column 0.
  level->HintArray.insert(level->HintArray.end(), {0, 99, -1, 0});  // outside the grid
  const std::vector<MazeDirection> headings = hintHeadings(*level);
  // The sizes are unsigned, so subtracting 2 from a shorter list would wrap to a huge index.
  ASSERT_GE(headings.size(), 2u);
  EXPECT_EQ(headings[headings.size() - 1], MazeDirection::None);
  EXPECT_EQ(headings[headings.size() - 2], MazeDirection::None);
}

// The markers stay 4 s after the latest request, however the requests fall; a request
// after they hid shows them for 4 s again.
TEST_F(Hints, MarkersStayFourSecondsAfterTheLatestRequest) {
  struct Case {
    const char* name;
    std::vector<int> pressesAt;  // frames from the first request
  } cases[] = {
      {"one request", {0}},
      {"second request 3 s in", {0, 180}},
      {"second request 1 frame before the hide", {0, kFourSeconds - 1}},
      {"three requests", {0, 60, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Maze* maze = build(0, 1);
    int frame = 0;
    for (int at : c.pressesAt) {
      // The table counts from the first request, so only the difference is stepped: 0, 60, 200
      // becomes 0, 60 and 140 frames.
      step(at - frame);
      frame = at;
      maze->showHintList();
      EXPECT_TRUE(shown(maze));
    }
    // Frame 238 must still show the markers and frame 241 must not, which leaves a little room for
    // rounding in the clock. In the 239 case the first request's 4 seconds end one frame after the
    // second request, and that must not hide them.
    step(kFourSeconds - 2);
    EXPECT_TRUE(shown(maze)) << "hidden before 4 s after the latest request";
    step(3);
    EXPECT_FALSE(shown(maze));
    maze->showHintList();
    step(kFourSeconds - 2);
    EXPECT_TRUE(shown(maze)) << "a stale timer hid the next request's markers";
    step(3);
    EXPECT_FALSE(shown(maze));
    // Clears this maze and its markers away before the next case builds its own.
    maze->destroyAll();
    step();
  }
}

TEST_F(Hints, RestartWhileShownTakesTheMarkersAwayAndTheNewSetStartsHidden) {
  Maze* maze = build(0, 1);
  maze->showHintList();
  // Restarts one second in, while the old request still has three seconds to run.
  step(60);
  maze->destroyAll();
  step();
  EXPECT_TRUE(live<Hint>().empty());
  EXPECT_TRUE(live<HintList>().empty());

  Maze* next = build(0, 2);
  EXPECT_FALSE(shown(next));
  ASSERT_EQ(live<HintList>().size(), 1u);
  // Long enough for the old request's remaining time to run out: it must neither show nor disturb
  // the new set, which still answers a request afterwards.
  step(kFourSeconds);
  EXPECT_FALSE(shown(next));
  next->showHintList();
  EXPECT_TRUE(shown(next));
}

}  // namespace
