/*
 * Drives the maze editor without a screen. Short text scripts are turned into edits, and the
 * resulting walls, undo history, solvability and par are compared with tables worked out by hand.
 * Other tests load whole grids, generated or deliberately malformed, and map points to cell sides.
 * Sides are numbered 0 north, 1 east, 2 south, 3 west, and mask rows are indexed by z first.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "maze/editor/maze_editor.h"
#include "maze/generator/lab_generator.h"

using namespace corridors;

namespace {

// Edits as text, one per ';': "T x z d" toggles a side, "D x z d x z d ..." drags over
// sides, "S x z" / "E x z" move the start / exit, "C" clears, "U" undoes, "R" redoes.
// Returns how many of the edits reported a change.
int apply(MazeEditor& e, const std::string& script) {
  // An empty script yields no steps at all, which is how the untouched grids are tested.
  std::istringstream all(script);
  int changes = 0;
  for (std::string step; std::getline(all, step, ';');) {
    std::istringstream in(step);
    char op = 0;
    in >> op;
    int x = 0, z = 0, d = 0;
    switch (op) {
      case 'T': in >> x >> z >> d, changes += e.toggleWall({x, z, d}); break;
      case 'S': in >> x >> z, changes += e.moveStart(x, z); break;
      case 'E': in >> x >> z, changes += e.moveExit(x, z); break;
      case 'C': changes += e.clear(); break;
      case 'U': changes += e.undo(); break;
      case 'R': changes += e.redo(); break;
      case 'D':
        in >> x >> z >> d;
        // The whole drag counts as one change at most, decided by its first side; the sides
        // dragged over afterwards are not counted.
        changes += e.beginDrag({x, z, d});
        while (in >> x >> z >> d) e.dragOver({x, z, d});
        // Closes the gesture, so that a later undo takes back all its sides together.
        e.endDrag();
        break;
      default: break;
    }
  }
  return changes;
}

TEST(MazeEditor, EditsUndoRedoAndTheLiveCheckOnSmallGrids) {
  struct Case {
    const char* name;
    int width, height;
    std::string edits;
    int changes;  // edits that changed something
    bool solvable;
    int par;
    int walls;
  };
  // The fresh 6 x 6 grid is an open room: start (0, 3), exit (5, 2); every cell is a
  // junction, so each slide goes one cell and par is the walk of 6 cells.
  const char* wallColumn = "D 1 0 3 1 1 3 1 2 3 1 3 3 1 4 3 1 5 3";  // between columns 0 and 1
  const std::string column = wallColumn;
  // Undo and redo count as changes when they do something: three toggles and an undo make 4. "T 2
  // 2 1" and "T 3 2 3" name the same side from its two cells, so the second removes what the first
  // put up. The erasing drag starts on a wall, so it only takes walls away: three of the six go,
  // and the side at 2 2 1, already open, stays open. In the long corridor only the north side is
  // walled, so every cell is still a junction and par is 7.
  const Case cases[] = {
      {"open room", 6, 6, "", 0, true, 6, 0},
      {"the exit walled in", 6, 6, "T 5 2 0;T 5 2 2;T 5 2 3", 3, false, 0, 3},
      {"one of those walls undone", 6, 6, "T 5 2 0;T 5 2 2;T 5 2 3;U", 4, true, 6, 2},
      {"and redone", 6, 6, "T 5 2 0;T 5 2 2;T 5 2 3;U;R", 5, false, 0, 3},
      {"a new edit drops the redo", 6, 6, "T 5 2 0;U;T 0 0 1;R", 3, true, 6, 1},
      {"toggled twice", 6, 6, "T 2 2 1;T 3 2 3", 2, true, 6, 0},
      {"a dragged wall across the grid", 6, 6, wallColumn, 1, false, 0, 6},
      {"one undo takes the whole drag", 6, 6, column + ";U", 2, true, 6, 0},
      {"a drag from a wall erases", 6, 6, column + ";D 1 2 3 1 3 3 1 4 3 2 2 1", 2, true, 6, 3},
      {"the border cannot change", 6, 6, "T 0 0 0;T 0 0 3;T 5 5 1;T 5 5 2;T 9 9 1;D 0 3 3", 0, true, 6, 0},
      {"a corridor of one slide", 6, 6, "S 4 2", 1, true, 1, 0},
      {"markers stay on the grid and apart", 6, 6, "S 5 2;E 0 3;S -1 0;E 6 0;S 0 3", 0, true, 6, 0},
      {"a long corridor", 8, 6, "D 0 3 0 1 3 0 2 3 0 3 3 0 4 3 0 5 3 0 6 3 0;E 7 3", 2, true, 7, 7},
      {"clear, then undo the clear", 6, 6, column + ";C;U", 3, false, 0, 6},
      {"clear", 6, 6, column + ";C", 2, true, 6, 0},
      {"nothing to clear or undo", 6, 6, "C;U;R", 0, true, 6, 0},
      {"size clamped", 3, 40, "", 0, true, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MazeEditor e(c.width, c.height);
    EXPECT_EQ(apply(e, c.edits), c.changes);
    EXPECT_EQ(e.check().solvable, c.solvable);
    EXPECT_EQ(e.check().par, c.par);
    // Counted against the open room, with a side shared by two cells counted once.
    EXPECT_EQ(e.wallsChanged(), c.walls);
    // Whatever was edited, the border stays walled.
    for (int x = 0; x < e.width(); ++x) EXPECT_TRUE(e.wall({x, 0, 0}) && e.wall({x, e.height() - 1, 2}));
    for (int z = 0; z < e.height(); ++z) EXPECT_TRUE(e.wall({0, z, 3}) && e.wall({e.width() - 1, z, 1}));
  }
  // Widths and heights are held between 6 and 30.
  MazeEditor clamped(3, 40);
  EXPECT_EQ(clamped.width(), 6);
  EXPECT_EQ(clamped.height(), 30);
}

TEST(MazeEditor, ACorridorRatesFoundInParAndALoadedMazeHigher) {
  MazeEditor corridor(8, 6);
  apply(corridor,
        "D 0 3 0 1 3 0 2 3 0 3 3 0 4 3 0 5 3 0 6 3 0 7 3 0;D 0 3 2 1 3 2 2 3 2 3 3 2 4 3 2 5 3 2 6 3 2 7 3 2;E 7 3");
  // With both sides walled, nothing stops the slide between (0, 3) and the border at (7, 3), so
  // par is 1 where the one-sided corridor needs 7.
  EXPECT_EQ(corridor.check().par, 1);
  EXPECT_EQ(corridor.check().tenths, 10) << "one way only, straight east";

  // Lab mazes with their entrance and exit gaps closed. Without the gap a slide may run
  // past the exit without stopping on it, and only a slide that ends there wins.
  int solvable = 0, unsolvable = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    GeneratedMaze m;
    std::string error;
    ASSERT_TRUE(generateLabMaze(LabSettings{12, 12, 50, 0, seed}, m, error));
    // Closes the outer side of the start, and the next line that of the exit. This must come
    // before the load, which refuses a maze with an open border.
    m.masks[static_cast<std::size_t>(m.beginY)][static_cast<std::size_t>(m.beginX)] |= 8;
    m.masks[static_cast<std::size_t>(m.endY)][static_cast<std::size_t>(m.endX)] |= 2;
    // Starts smaller than the maze, so the load has to replace the grid's size along with its
    // walls.
    MazeEditor e(6, 6);
    ASSERT_TRUE(e.load(m.masks, m.beginX, m.beginY, m.endX, m.endY));
    EXPECT_EQ(e.masks(), m.masks);
    EXPECT_EQ(e.width(), 12);
    // A 12 x 12 grid has 2 * 11 * 12 = 264 inner sides. Joining 144 cells without a loop opens 143
    // of them, leaving 121 walls.
    EXPECT_EQ(e.wallsChanged(), 2 * 11 * 12 - 143) << "a perfect maze: all but cells - 1 sides walled";
    // Loading is not an edit: there is nothing to take back.
    EXPECT_FALSE(e.canUndo());
    const SlideGrid g = e.grid();
    const int exit = g.end;
    bool stops = false;
    for (int c = 0; c < g.cellCount() && !stops; ++c)
      for (int d = 0; d < 4; ++d) stops = stops || (c != exit && g.slideEnd(c, d) == exit);
    if (e.check().solvable) {
      ++solvable;
      EXPECT_GT(e.check().tenths, 10);
    } else {
      ++unsolvable;
      EXPECT_FALSE(stops) << "seed " << seed << ": a slide stops on the exit, yet no way to it";
    }
  }
  // The twelve seeds must yield both outcomes, or one of the branches above would have tested
  // nothing.
  EXPECT_GT(solvable, 0);
  EXPECT_GT(unsolvable, 0);
}

TEST(MazeEditor, LoadRefusesMalformedMazes) {
  // A fresh editor's masks: border walled, inside open, which the load accepts as they are. Each
  // bad grid below spoils one thing in them.
  auto closedRoom = [](int w, int h) {
    MazeEditor e(w, h);
    return e.masks();
  };
  struct Case {
    const char* name;
    std::vector<std::vector<int>> rows;
    int bx, by, ex, ey;
  };
  std::vector<std::vector<int>> openBorder = closedRoom(6, 6), disagree = closedRoom(6, 6), ragged = closedRoom(6, 6),
                                badValue = closedRoom(6, 6);
  openBorder[0][2] &= ~1;
  disagree[2][2] |= 2;  // east side walled, its neighbour's west side open
  ragged[4].pop_back();
  // Four sides need four bits, so 15 is the largest mask.
  badValue[1][1] = 16;
  const Case cases[] = {
      {"open border", openBorder, 0, 3, 5, 2},
      {"sides disagree", disagree, 0, 3, 5, 2},
      {"ragged rows", ragged, 0, 3, 5, 2},
      {"mask out of range", badValue, 0, 3, 5, 2},
      {"too small", closedRoom(6, 6), 0, 3, 5, 2},
      {"start off the grid", closedRoom(6, 6), -1, 3, 5, 2},
      {"exit off the grid", closedRoom(6, 6), 0, 3, 6, 2},
      {"start on the exit", closedRoom(6, 6), 2, 2, 2, 2},
      {"no rows", {}, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    MazeEditor e(8, 8);
    // The table is const, so the rows are copied before the "too small" case is cut down to 3 rows
    // of 5.
    auto rows = c.rows;
    if (std::string(c.name) == "too small") rows.pop_back(), rows.pop_back(), rows.pop_back();
    if (std::string(c.name) == "too small")
      for (auto& r : rows) r.resize(5, 5);
    EXPECT_FALSE(e.load(rows, c.bx, c.by, c.ex, c.ey)) << c.name;
    // A refused load must leave the editor as it was, 8 wide, not half filled with the new maze.
    EXPECT_EQ(e.width(), 8) << c.name << ": nothing changed";
  }
  MazeEditor e(8, 8);
  // A grid that is not square, with both markers away from the border, is accepted.
  EXPECT_TRUE(e.load(closedRoom(6, 7), 1, 1, 4, 5));
  EXPECT_EQ(e.beginX(), 1);
  EXPECT_EQ(e.endY(), 5);
}

TEST(MazeEditor, PointsPickTheNearestSide) {
  const MazeEditor e(6, 6);
  struct Case {
    float x, z;
    bool found;
    int cx, cz, dir;
    bool editable;
  };
  // Points are in cell units, the whole part naming the cell. (2.5, 3.8) lies in cell (2, 3), 0.2
  // from its south side, so side 2 is picked. The far border at x = 6.0 still belongs to cell 5,
  // but a point 0.1 outside the west border finds nothing.
  const Case cases[] = {
      {0.5f, 0.1f, true, 0, 0, 0, false},  // the north border
      {0.95f, 0.5f, true, 0, 0, 1, true},  {2.5f, 3.8f, true, 2, 3, 2, true},    {3.1f, 4.4f, true, 3, 4, 3, true},
      {0.5f, 0.5f, false, 0, 0, 0, false},  // the middle of a cell
      {6.0f, 0.5f, true, 5, 0, 1, false},  {-0.1f, 1.0f, false, 0, 0, 0, false}, {1.0f, 6.5f, false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const auto edge = e.edgeAt(c.x, c.z);
    // Must stop the test on a mismatch, since the lines below read the edge's fields.
    ASSERT_EQ(edge.has_value(), c.found) << c.x << ", " << c.z;
    if (!edge) continue;
    EXPECT_EQ(edge->x, c.cx) << c.x << ", " << c.z;
    EXPECT_EQ(edge->z, c.cz) << c.x << ", " << c.z;
    EXPECT_EQ(edge->dir, c.dir) << c.x << ", " << c.z;
    // Border sides are found like the others but may not be changed.
    EXPECT_EQ(e.editable(*edge), c.editable) << c.x << ", " << c.z;
  }
}

}  // namespace
