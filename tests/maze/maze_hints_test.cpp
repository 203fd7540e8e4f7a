// Solution-path markers: made hidden with the maze, shown for 4 seconds per request.
#include "maze/hint.h"
#include "maze/hint_list.h"
#include "maze/levels/level.h"
#include "maze/maze_cell.h"
#include "maze_fixture.h"

namespace {

class Hints : public MazeWorld {
 protected:
  static bool shown(Maze* m) { return m->hintListInstance->gameObject()->activeInHierarchy(); }
  static constexpr int kFourSeconds = 240;  // frames
};

TEST_F(Hints, LevelEasy1GetsOneHiddenMarkerPerPathCell) {
  Maze* maze = build(0, 1);
  HintList* set = maze->hintListInstance.get();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->gameObject()->parent(), nullptr);
  EXPECT_FALSE(shown(maze));

  auto level = Level::initLevel(0, 1);
  level->init();
  ASSERT_EQ(set->hintList.size(), 149u);
  for (std::size_t j = 0; j < set->hintList.size(); ++j) {
    Hint* h = set->hintList[j].get();
    ASSERT_NE(h, nullptr);
    const IntVector2 c(level->HintArray[2 * j + 1], level->HintArray[2 * j]);
    EXPECT_EQ(h->coordinates, c);
    EXPECT_EQ(h->gameObject()->parent(), set->gameObject());
    EXPECT_EQ(h->transform().localPosition, maze->cells[c.x][c.z]->transform().localPosition);
  }
  EXPECT_EQ(set->hintList[0]->gameObject()->name, "Hint1, 0");
  EXPECT_EQ(set->hintList[0]->transform().localPosition, glm::vec3(-8.5f, 0.0f, -8.5f));
  EXPECT_EQ(live<Hint>().size(), 149u);
}

TEST_F(Hints, EveryRequestStartsItsOwnTimerAndEveryTimerHides) {
  Maze* maze = build(0, 1);
  maze->showHintList();
  EXPECT_TRUE(shown(maze));
  step(3 * 60);
  maze->showHintList();  // already shown; a second timer starts
  EXPECT_TRUE(shown(maze));
  step(kFourSeconds - 3 * 60 - 2);
  EXPECT_TRUE(shown(maze));
  step(3);
  EXPECT_FALSE(shown(maze)) << "hidden 4 s after the first request";
  step(3 * 60);
  EXPECT_FALSE(shown(maze)) << "the second timer hid an already hidden set";
  maze->showHintList();
  step(kFourSeconds - 2);
  EXPECT_TRUE(shown(maze));
  step(3);
  EXPECT_FALSE(shown(maze));
}

TEST_F(Hints, RestartWhileShownTakesTheMarkersAwayAndTheNewSetStartsHidden) {
  Maze* maze = build(0, 1);
  maze->showHintList();
  step(60);
  maze->destroyAll();
  step();
  EXPECT_TRUE(live<Hint>().empty());
  EXPECT_TRUE(live<HintList>().empty());

  Maze* next = build(0, 2);
  EXPECT_FALSE(shown(next));
  ASSERT_EQ(live<HintList>().size(), 1u);
  step(kFourSeconds);
  EXPECT_FALSE(shown(next));
  next->showHintList();
  EXPECT_TRUE(shown(next));
}

}  // namespace
