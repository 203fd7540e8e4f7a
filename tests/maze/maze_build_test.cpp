// Building a level into cells, walls and markers, and tearing it down again.
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "assets/maze_meshes.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/mode_table.h"
#include "maze/hint.h"
#include "maze/hint_list.h"
#include "maze/levels/level.h"
#include "maze/maze_cell.h"
#include "maze/maze_directions.h"
#include "maze/maze_wall.h"
#include "maze/target.h"
#include "maze_fixture.h"

using namespace corridors;

namespace {

using Key = std::pair<int, int>;  // doubled world (x, z) of a side's midpoint

Key keyOf(const glm::vec3& p) {
  return Key(static_cast<int>(std::lround(p.x * 2.0f)), static_cast<int>(std::lround(p.z * 2.0f)));
}

// World offset from a cell centre to the middle of its side (world +z is North).
glm::vec3 sideOffset(MazeDirection d) {
  switch (d) {
    case MazeDirection::North: return {0, 0, 0.5f};
    case MazeDirection::East: return {0.5f, 0, 0};
    case MazeDirection::South: return {0, 0, -0.5f};
    default: return {-0.5f, 0, 0};
  }
}

const MazeDirection kSides[] = {MazeDirection::North, MazeDirection::East, MazeDirection::South, MazeDirection::West};

bool hasBit(int mask, MazeDirection d) { return (mask & (1 << static_cast<int>(d))) != 0; }

// How many wall objects stand on a walled side of cell (x, z), by where the side lies:
// one on the border and on the sides next to the first and last rows and columns, two
// on every other inner side.
int expectedObjectsOnSide(int x, int z, MazeDirection d, int W, int H) {
  int row = z, column = x;  // the side as "south of row" / "east of column" numbers
  switch (d) {
    case MazeDirection::North: row = z - 1; break;
    case MazeDirection::West: column = x - 1; break;
    default: break;
  }
  if (d == MazeDirection::North || d == MazeDirection::South) {
    if (row < 0 || row >= H - 1) return 1;   // north or south border
    if (row == 0 || row == H - 2) return 1;  // between rows 0 and 1, or the last two rows
    return 2;
  }
  if (column < 0 || column >= W - 1) return 1;
  if (column == 0 || column == W - 2) return 1;
  return 2;
}

}  // namespace

TEST_F(MazeWorld, EveryLevelGetsTheWallObjectsItsMasksCallFor) {
  for (int mode = 0; mode <= 2; ++mode)
    for (int number = 1; number <= 20; ++number) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(number));
      auto level = Level::initLevel(mode, number);
      ASSERT_TRUE(level);
      level->init();
      const int W = level->WIDTH, H = level->HEIGHT;
      Maze* maze = build(mode, number);
      ASSERT_EQ(maze->size, IntVector2(W, H));

      std::map<Key, int> expected;
      int edgeFaults = 0;
      for (int z = 0; z < H; ++z)
        for (int x = 0; x < W; ++x) {
          const int mask = level->array2D[z][x];
          MazeCell* cell = maze->cells[x][z].get();
          ASSERT_NE(cell, nullptr);
          EXPECT_EQ(cell->value, mask);
          int own = 0;
          for (MazeDirection d : kSides) {
            // A marked side gets an object from this cell unless the cell lies on the
            // grid edge opposite that side.
            const bool onOppositeEdge = (d == MazeDirection::North && z == H - 1) ||
                                        (d == MazeDirection::South && z == 0) || (d == MazeDirection::East && x == 0) ||
                                        (d == MazeDirection::West && x == W - 1);
            const bool wanted = hasBit(mask, d) && !onOppositeEdge;
            MazeCellEdge* edge = cell->GetEdge(d);
            if ((edge != nullptr) != wanted) ++edgeFaults;
            own += wanted ? 1 : 0;
            if (hasBit(mask, d))
              expected[keyOf(cell->transform().position() + sideOffset(d))] = expectedObjectsOnSide(x, z, d, W, H);
          }
          EXPECT_EQ(cell->initializedEdgeCount, own);
        }
      EXPECT_EQ(edgeFaults, 0);

      // Where the wall objects actually stand: each side's midpoint, from the wall's pose.
      std::map<Key, int> actual;
      int total = 0;
      for (MazeWall* wall : live<MazeWall>()) {
        const eng::Transform& t = wall->transform();
        const Key key = keyOf(t.position() + t.rotation() * glm::vec3(0, 0, 0.5f));
        actual[key] += 1;
        auto* r = wall->gameObject()->getComponent<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->enabled);  // drawn through the maze's joined wall mesh
        ++total;
      }
      EXPECT_EQ(actual, expected);  // also: nothing stands beyond the edge or on an open side
      // The joined mesh draws each walled side once and nothing on an open side: rows of
      // walls in line are boxes, so a side's middle, halfway up, lies in exactly one box
      // when walled and in none when open.
      const eng::MeshRenderer* joined = nullptr;
      for (eng::Transform* c : maze->transform().children())
        if (c->gameObject()->name == "Maze Walls") joined = c->gameObject()->getComponent<eng::MeshRenderer>();
      ASSERT_TRUE(joined && joined->enabled && joined->mesh);
      const std::size_t per = wallMesh()->vertices.size();
      ASSERT_EQ(joined->mesh->vertices.size() % per, 0u);
      const glm::mat4 world = maze->transform().worldMatrix();
      std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
      for (std::size_t k = 0; k < joined->mesh->vertices.size(); k += per) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = k; i < k + per; ++i) {
          const glm::vec3 p = glm::vec3(world * glm::vec4(joined->mesh->vertices[i].position, 1.0f));
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
        boxes.emplace_back(lo, hi);
      }
      EXPECT_LT(boxes.size(), expected.size() * 3 / 4) << "rows in line should join";
      for (int z = 0; z < H; ++z)
        for (int x = 0; x < W; ++x)
          for (MazeDirection d : kSides) {
            const glm::vec3 mid = maze->cells[x][z]->transform().position() + sideOffset(d) + glm::vec3(0, 0.4f, 0);
            int in = 0;
            for (auto& [lo, hi] : boxes)
              in += glm::all(glm::greaterThan(mid, lo)) && glm::all(glm::lessThan(mid, hi)) ? 1 : 0;
            EXPECT_EQ(in, expected.count(keyOf(mid)) ? 1 : 0)
                << "side " << static_cast<int>(d) << " of cell " << x << ", " << z;
          }
      int expectedTotal = 0;
      for (auto& [key, n] : expected) expectedTotal += n;
      EXPECT_EQ(total, expectedTotal);

      maze->destroyAll();
      step();
    }
}

TEST_F(MazeWorld, WallObjectsOfLevelEasy1FollowTheBuildRule) {
  Maze* maze = build(0, 1);
  auto cell = [&](int x, int z) { return maze->cells[x][z].get(); };

  // (3, 0) is walled south, (3, 1) north: only the row-1 cell makes an object.
  EXPECT_EQ(cell(3, 0)->value & 4, 4);
  EXPECT_EQ(cell(3, 0)->GetEdge(MazeDirection::South), nullptr);
  ASSERT_NE(cell(3, 1)->GetEdge(MazeDirection::North), nullptr);
  // (0, 0) is walled east, (1, 0) west: only the column-1 cell makes an object.
  EXPECT_EQ(cell(0, 0)->value & 2, 2);
  EXPECT_EQ(cell(0, 0)->GetEdge(MazeDirection::East), nullptr);
  EXPECT_NE(cell(1, 0)->GetEdge(MazeDirection::West), nullptr);
  // Entrance and exit are open.
  EXPECT_EQ(cell(0, 9)->value, 4);
  EXPECT_EQ(cell(0, 9)->GetEdge(MazeDirection::West), nullptr);
  EXPECT_EQ(cell(19, 8)->value, 12);
  EXPECT_EQ(cell(19, 8)->GetEdge(MazeDirection::East), nullptr);

  // A wall object: child of its cell at the centre, turned onto its side; its otherCell
  // is the neighbour found by the opposite-pointing step vector.
  auto* wall = cell(3, 1)->GetEdge(MazeDirection::North);
  EXPECT_EQ(wall->cell.get(), cell(3, 1));
  EXPECT_EQ(wall->otherCell.get(), cell(3, 2));
  EXPECT_EQ(wall->direction, MazeDirection::North);
  EXPECT_EQ(wall->gameObject()->parent(), cell(3, 1)->gameObject());
  EXPECT_EQ(wall->transform().localPosition, glm::vec3(0.0f));
  auto* west = cell(1, 0)->GetEdge(MazeDirection::West);
  EXPECT_EQ(west->otherCell.get(), cell(2, 0));
  EXPECT_GT(std::fabs(glm::dot(west->transform().localRotation, MazeDirections::ToRotation(MazeDirection::West))),
            1.0f - 1e-6f);
}

TEST_F(MazeWorld, CellsAreNamedAndPlacedByColumnAndRow) {
  Maze* maze = startBuild(0, 1);
  // Everything is built before the routine's first wait; it ends one frame later.
  EXPECT_FALSE(lastBuild.done());
  ASSERT_EQ(maze->cells.size(), 20u);
  ASSERT_EQ(maze->cells[0].size(), 18u);
  EXPECT_EQ(live<MazeCell>().size(), 360u);
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 18; ++z) {
      MazeCell* c = maze->cells[x][z].get();
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->coordinates, IntVector2(x, z));
      EXPECT_EQ(c->gameObject()->name, "Maze Cell " + std::to_string(x) + ", " + std::to_string(z));
      EXPECT_EQ(c->gameObject()->parent(), maze->gameObject());
      EXPECT_EQ(c->transform().localPosition, glm::vec3(x - 9.5f, 0.0f, -z - 8.5f));
    }
  EXPECT_EQ(maze->cells[3][7]->gameObject()->name, "Maze Cell 3, 7");
  EXPECT_EQ(maze->cells[19][17]->transform().position(), glm::vec3(9.5f, 0.0f, -25.5f));
  step();
  EXPECT_TRUE(lastBuild.done());
}

TEST_F(MazeWorld, MarkersStandOutsideTheEntranceAndOnTheExit) {
  struct Case {
    int mode;
    glm::vec3 begin, end;
    glm::vec2 coordinateBegin, coordinateEnd;
  };
  const Case cases[] = {
      {0, {-12.0f, 0.9f, -17.5f}, {10.0f, 0.5f, -16.5f}, {0, 9}, {19, 8}},
      {1, {-13.5f, 0.9f, -19.5f}, {11.5f, 0.5f, -18.5f}, {0, 10}, {22, 9}},
      {2, {-14.5f, 0.9f, -21.5f}, {12.5f, 0.5f, -20.5f}, {0, 11}, {24, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Maze* maze = build(c.mode, 7);
    ASSERT_TRUE(maze->BeginInstance && maze->targetInstance);
    EXPECT_EQ(maze->BeginInstance->gameObject()->parent(), nullptr);
    EXPECT_EQ(maze->targetInstance->gameObject()->parent(), nullptr);
    EXPECT_EQ(maze->BeginInstance->transform().position(), c.begin);
    EXPECT_EQ(maze->targetInstance->transform().position(), c.end);
    EXPECT_EQ(maze->coordinateBegin, c.coordinateBegin);
    EXPECT_EQ(maze->coordinateEnd, c.coordinateEnd);
    maze->destroyAll();
    step();
  }
}

TEST_F(MazeWorld, MarkersShowTheLookOfTheirSide) {
  Maze* maze = build(1, 3);
  step(2);
  auto shown = [](Target* t, const char* look) { return t->gameObject()->findChild(look)->activeInHierarchy(); };
  EXPECT_TRUE(shown(maze->BeginInstance.get(), "Start Look"));
  EXPECT_FALSE(shown(maze->BeginInstance.get(), "End Look"));
  EXPECT_TRUE(shown(maze->targetInstance.get(), "End Look"));
  EXPECT_FALSE(shown(maze->targetInstance.get(), "Start Look"));
}

TEST_F(MazeWorld, LevelZeroBuildsLevelOneAndKeepsTheSelectionThere) {
  Maze* maze = build(2, 0);
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 1);
  auto level = Level::initLevel(2, 1);
  level->init();
  for (int z = 0; z < level->HEIGHT; ++z)
    for (int x = 0; x < level->WIDTH; ++x) ASSERT_EQ(maze->cells[x][z]->value, level->array2D[z][x]);
}

TEST_F(MazeWorld, ASelectionNamingNoLevelLogsAndBuildsAFirstLevel) {
  struct Case {
    int mode, level;
    IntVector2 size;
  };
  for (const Case& c : {Case{modeCount(), 1, {20, 18}}, Case{-1, 5, {20, 18}}, Case{1, 25, {23, 20}}}) {
    eng::LogCapture log;
    Maze* maze = build(c.mode, c.level);
    EXPECT_EQ(maze->size, c.size);
    EXPECT_EQ(live<MazeCell>().size(), static_cast<std::size_t>(c.size.x * c.size.z));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("names no level"), std::string::npos) << log.lines()[0].text;
    maze->destroyAll();
    step();
  }
}

TEST_F(MazeWorld, DestroyAllLeavesNoMazeObjectBehind) {
  Maze* maze = build(2, 20);
  Maze::instance = maze;
  ASSERT_FALSE(live<MazeWall>().empty());
  const std::size_t before = eng::world().liveCount();
  maze->destroyAll();
  step();
  EXPECT_TRUE(live<Maze>().empty());
  EXPECT_TRUE(live<MazeCell>().empty());
  EXPECT_TRUE(live<MazeWall>().empty());
  EXPECT_TRUE(live<Target>().empty());
  EXPECT_TRUE(live<HintList>().empty());
  EXPECT_TRUE(live<Hint>().empty());
  EXPECT_EQ(Maze::instance, nullptr);
  EXPECT_EQ(eng::world().liveCount(), 1u) << "only the host is left of " << before;
  // The templates stay for the next build.
  Maze* again = build(2, 20);
  EXPECT_EQ(live<MazeCell>().size(), 550u);
  EXPECT_EQ(live<Target>().size(), 2u);
  EXPECT_EQ(live<HintList>().size(), 1u);
  (void)again;
}
