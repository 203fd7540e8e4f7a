#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze/generator/lab_generator.h"
#include "maze/lab/lab_level.h"
#include "maze/levels/level.h"
#include "maze/maze_cell.h"
#include "maze/maze_fixture.h"
#include "maze/maze_par.h"
#include "maze/rating/level_rating.h"
#include "maze/rating/maze_rating.h"

using namespace corridors;

namespace {

// Rows of hex wall masks (1 N, 2 E, 4 S, 8 W; set = wall).
SlideGrid hexGrid(const std::vector<std::string>& rows, int bx, int by, int ex, int ey) {
  std::vector<std::vector<int>> masks;
  for (const std::string& r : rows) {
    std::vector<int> row;
    for (char c : r) row.push_back(c <= '9' ? c - '0' : c - 'A' + 10);
    masks.push_back(row);
  }
  return SlideGrid::fromRows(masks, bx, by, ex, ey);
}

SlideGrid labGrid(int w, int h, int straight, int loops, unsigned seed) {
  LabLevel level(LabSettings{w, h, straight, loops, seed});
  level.init();
  return slideGridOf(level);
}

TEST(SlideGrid, SlidesStopAtBendsJunctionsWallsAndTheEdge) {
  // Row 0: a corridor from the west entrance bending south at column 3; row 1: a junction
  // at column 3 with a dead-end corridor running west to column 1; row 2: the exit below it.
  const SlideGrid g = hexGrid({"5553", "FD52", "FFFC"}, 0, 0, 3, 2);
  ASSERT_EQ(g.width, 4);
  struct Case {
    int from, dir, to;
  };
  const Case cases[] = {
      {0, 1, 3},    // east along row 0 to the bend
      {0, 3, 0},    // the entrance is no way on
      {0, 2, 0},    // a wall
      {3, 2, 7},    // south from the bend stops at the junction
      {7, 3, 5},    // west along the dead-end corridor to its end
      {7, 2, 11},   // on to the exit
      {11, 1, 11},  // the exit's gap leaves the grid: no way on
  };
  for (const Case& c : cases) EXPECT_EQ(g.slideEnd(c.from, c.dir), c.to) << c.from << " dir " << c.dir;
  const SlideRoute route = bestSlideRoute(g);
  ASSERT_TRUE(route.solvable);
  EXPECT_EQ(route.par, 3);
  EXPECT_EQ(route.stops, (std::vector<int>{0, 3, 7, 11}));
  EXPECT_EQ(route.decisions, 1);  // the junction: west or south
}

TEST(SlideGrid, MalformedOrWalledInGridsHaveNoRoute) {
  EXPECT_EQ(SlideGrid::fromRows({{5, 5}, {5}}, 0, 0, 1, 0).width, 0);  // ragged
  EXPECT_EQ(SlideGrid::fromRows({{5, 5}}, 0, 0, 2, 0).width, 0);       // exit off the grid
  EXPECT_EQ(SlideGrid::fromRows({}, 0, 0, 0, 0).width, 0);
  EXPECT_FALSE(bestSlideRoute(SlideGrid{}).solvable);
  const SlideGrid walled = hexGrid({"5755"}, 0, 0, 3, 0);  // a wall across the corridor
  EXPECT_FALSE(bestSlideRoute(walled).solvable);
  const MazeRating r = rateMaze(walled);
  EXPECT_FALSE(r.solvable);
  EXPECT_EQ(ratingLine(r), "rating: 0.0 par: 0 decisions: 0");
}

// The slide rule and par on wall masks are the built maze's own, on every built-in level.
class RatingOfBuiltLevels : public MazeWorld {};
TEST_F(RatingOfBuiltLevels, ParIsTheBuiltMazesParOnEveryLevel) {
  for (int mode = 0; mode < 3; ++mode)
    for (int level = 1; level <= 20; ++level) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
      Maze* maze = build(mode, level);
      auto l = Level::initLevel(mode, level);
      l->init();
      const SlideGrid g = slideGridOf(*l);
      if (level == 1)
        for (int c = 0; c < g.cellCount(); ++c)
          for (int d = 0; d < 4; ++d) {
            MazeCell* theirs =
                maze->getLongNextMazeCell(maze->GetCell({c % g.width, c / g.width}), static_cast<MazeDirection>(d));
            ASSERT_NE(theirs, nullptr);
            ASSERT_EQ(theirs->coordinates.z * g.width + theirs->coordinates.x, g.slideEnd(c, d)) << c << " " << d;
          }
      EXPECT_EQ(bestSlideRoute(g).par, solutionSlides(*maze));
      maze->destroyAll();
      step();
    }
}

TEST(MazeRating, HarderMazesRateHigher) {
  // Each row: the mean rating over eight seeds of that kind of lab maze.
  struct Kind {
    const char* name;
    int w, h, straight, loops;
  };
  const Kind kinds[] = {{"perfect 6 x 6", 6, 6, 50, 0},
                        {"perfect 10 x 10", 10, 10, 50, 0},
                        {"perfect 20 x 20", 20, 20, 50, 0},
                        {"perfect 30 x 30", 30, 30, 50, 0},
                        {"looped 30 x 30", 30, 30, 50, 30}};
  const MazeRating corridor = rateMaze(hexGrid({"555555"}, 0, 0, 5, 0));
  EXPECT_EQ(corridor.tenths, 10);  // found in par
  EXPECT_EQ(corridor.par, 1);
  const MazeRating winding = rateMaze(hexGrid({"5553", "9556", "C553"}, 0, 0, 3, 2));
  EXPECT_EQ(winding.tenths, 10) << "no choice anywhere";
  EXPECT_EQ(winding.decisions, 0);
  int previous = corridor.tenths;
  for (const Kind& k : kinds) {
    int sum = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) sum += rateMaze(labGrid(k.w, k.h, k.straight, k.loops, seed)).tenths;
    EXPECT_GT(sum / 8, previous) << k.name;
    previous = sum / 8;
  }
}

TEST(MazeRating, SameMazeSameRatingAndTheLineReadsIt) {
  const SlideGrid g = labGrid(10, 10, 50, 0, 1);
  const MazeRating a = rateMaze(g), b = rateMaze(g);
  EXPECT_EQ(a.tenths, b.tenths);
  EXPECT_EQ(a.slides, b.slides);
  EXPECT_EQ(ratingLine(a), "rating: 3.8 par: 14 decisions: 6");
  struct Words {
    int tenths;
    const char* words;
  };
  for (const Words& w : {Words{10, "Easy"}, Words{19, "Easy"}, Words{20, "Medium"}, Words{39, "Medium"},
                         Words{40, "Hard"}, Words{69, "Hard"}, Words{70, "Very hard"}, Words{250, "Very hard"}})
    EXPECT_STREQ(ratingWords(w.tenths), w.words) << w.tenths;
  EXPECT_EQ(ratingNumber(7), "0.7");
  EXPECT_EQ(ratingNumber(123), "12.3");
}

TEST(MazeRating, EveryBuiltInLevelHasALine) {
  const std::string text = ratedLevelsText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 60);
  EXPECT_EQ(text.rfind("level 0 1 rating: 2.4 par: 107 decisions: 16\n", 0), 0u) << text.substr(0, 60);
}

}  // namespace
