// Corridor queries on LevelEasy1 and the placing of the player at the start.
#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "maze/maze_cell.h"
#include "maze/player_placement.h"
#include "maze_fixture.h"

using namespace corridors;

namespace {

using D = MazeDirection;

// Each test gets its own freshly built level of 20 columns by 18 rows.
class NavigationEasy1 : public MazeWorld {
 protected:
  void SetUp() override {
    MazeWorld::SetUp();
    maze = build(0, 1);
  }
  // Cells are stored column first, cells[x][z], the reverse of the level's array2D[z][x]. The maze
  // keeps ownership; callers get a plain pointer.
  MazeCell* cell(int x, int z) { return maze->cells[x][z].get(); }
  Maze* maze = nullptr;
};

// A slide passes through straight corridor cells and ends at the first cell offering another way
// or blocking the current one. North lowers z, so going from row 9 to row 7 is a northward slide.
TEST_F(NavigationEasy1, SlidesStopAtJunctionsBendsWallsAndTheGridEdge) {
  struct Case {
    IntVector2 from;
    D direction;
    IntVector2 to;
    const char* why;
  };
  const Case cases[] = {
      {{0, 9}, D::North, {0, 7}, "start cell north: past (0, 8) to the first side opening"},
      {{0, 9}, D::East, {2, 9}, "start cell east: (1, 9) is a straight corridor"},
      {{0, 9}, D::South, {0, 9}, "wall"},
      {{0, 9}, D::West, {0, 9}, "the entrance leads outside the grid"},
      {{0, 9}, D::None, {0, 9}, "no direction"},
      {{19, 8}, D::East, {19, 8}, "the exit leads outside the grid"},
      {{19, 8}, D::North, {19, 7}, "end cell north"},
      {{5, 5}, D::West, {3, 5}, "passes (4, 5), stops where the south side opens"},
      {{10, 0}, D::East, {11, 0}, "one step"},
      {{10, 0}, D::North, {10, 0}, "border wall"},
      {{10, 0}, D::South, {10, 0}, "wall"},
      {{10, 0}, D::West, {10, 0}, "wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // When the first step is blocked the starting cell itself comes back, so null is not the sign
    // of "can't move"; it is the answer to a null cell.
    MazeCell* end = maze->getLongNextMazeCell(cell(c.from.x, c.from.z), c.direction);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->coordinates, c.to);
  }
  EXPECT_EQ(maze->getLongNextMazeCell(nullptr, D::East), nullptr);
}

TEST_F(NavigationEasy1, MoveDirectionsFollowTheMaskBits) {
  // (5, 5) has mask 6: East and South walled.
  EXPECT_TRUE(maze->checkMoveDirection(cell(5, 5), D::North));
  // The mask 6 is 2 + 4, so East and South are refused, while 6 & 1 and 6 & 8 are both 0 and leave
  // North and West free.
  EXPECT_FALSE(maze->checkMoveDirection(cell(5, 5), D::East));
  EXPECT_FALSE(maze->checkMoveDirection(cell(5, 5), D::South));
  EXPECT_TRUE(maze->checkMoveDirection(cell(5, 5), D::West));
  EXPECT_FALSE(maze->checkMoveDirection(cell(5, 5), D::None));
  // A number outside the enum must count as blocked, just like None.
  EXPECT_FALSE(maze->checkMoveDirection(cell(5, 5), static_cast<D>(7)));
}

TEST_F(NavigationEasy1, FindCellTruncatesTowardsZero) {
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 18; ++z) {
      // The centre is where the cell's range begins, not its middle: the range runs one unit on
      // towards +x and -z. A point 0.01 short of column 5 therefore falls in column 4. At column 0
      // it becomes -0.01, which truncates to 0; rounding down would give -1 and no cell.
      const glm::vec3 centre = cell(x, z)->transform().position();
      ASSERT_EQ(maze->findCell(centre), cell(x, z)) << x << ", " << z;
      ASSERT_EQ(maze->findCell(centre + glm::vec3(0, 3, 0)), cell(x, z)) << "height is ignored";
      // Up to one unit past the centre towards the next column (+x) or row (-z): same cell.
      ASSERT_EQ(maze->findCell(centre + glm::vec3(0.99f, 0, -0.99f)), cell(x, z));
      // Slightly short of it: the previous column and row, but never below 0.
      ASSERT_EQ(maze->findCell(centre + glm::vec3(-0.01f, 0, 0.01f)), cell(x > 0 ? x - 1 : 0, z > 0 ? z - 1 : 0));
    }
}

TEST_F(NavigationEasy1, LookupsOutsideTheGridGiveNoCellAndAnError) {
  // Must exist before the lookups, since it has to catch the error each of them logs.
  eng::LogCapture log;
  EXPECT_EQ(maze->findCell(glm::vec3(10.5f, 0, -10.0f)), nullptr);   // column 20
  EXPECT_EQ(maze->findCell(glm::vec3(-11.5f, 0, -10.0f)), nullptr);  // column -1: the stage
  EXPECT_EQ(maze->findCell(glm::vec3(0, 0, 2.0f)), nullptr);         // row -1
  // Converting NaN to an integer is undefined in C++, so it needs its own answer instead of
  // reaching the grid as some arbitrary index.
  EXPECT_EQ(maze->findCell(glm::vec3(NAN, 0, 0)), nullptr);
  EXPECT_EQ(maze->GetCell(IntVector2(0, 18)), nullptr);
  EXPECT_EQ(maze->GetCell(IntVector2(-1, 0)), nullptr);
  // Six failed lookups, one line each; this holds for findCell and GetCell alike.
  EXPECT_EQ(log.lines().size(), 6u);
  for (auto& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::Error);
  // The player checks first, without an error line.
  EXPECT_FALSE(maze->ContainsCoordinates(maze->findCellCoordinates(glm::vec3(-11.5f, 0, -10.0f))));
  EXPECT_TRUE(maze->ContainsCoordinates(IntVector2(19, 17)));
}

// Stands in for the player: it notes the order of the calls and keeps their arguments for the test
// to compare.
class FakePlayer : public PlayerPlacement {
 public:
  std::vector<std::string> calls;
  MazeCell* cell = nullptr;
  glm::vec3 position{0};
  // Negative until startWalkIn() sets it, so a missing call can't look like a real wait.
  float wait = -1;
  eng::GameObject* body = nullptr;
  eng::GameObject* camera = nullptr;
  void SetLocationDirect(MazeCell* c) override {
    calls.push_back("direct");
    cell = c;
  }
  void SetLocation(const glm::vec3& p) override {
    calls.push_back("location");
    position = p;
  }
  // Not noted in calls, so how often the body is asked for doesn't affect the expected order.
  eng::GameObject* handleCharacterObject() override { return body; }
  eng::GameObject* playerCameraObject() override {
    calls.push_back("camera");
    return camera;
  }
  void startWalkIn(float s) override {
    calls.push_back("walk-in");
    wait = s;
  }
};

TEST_F(NavigationEasy1, SetPlayerBeginPlacesThePlayerOnTheStageFacingAHalfTurn) {
  eng::GameObject* root = eng::GameObject::create("Player");
  // With the parent turned by 90 degrees, local and world rotation differ. The check below reads
  // the world rotation, so a half turn set merely as the body's local rotation would fail.
  root->transform().setEulerAngles({0, 90, 0});
  FakePlayer player;
  player.body = root->createChild("Body");
  player.camera = root->createChild("Camera");
  player.camera->transform().localPosition = {0, 4, -3};
  // Taken before the call, while the camera still hangs below the player, to compare with its
  // place after it has been detached.
  const glm::vec3 cameraWorld = player.camera->transform().position();
  const glm::vec3 anchor(-13.0f, 0.9f, -17.5f);

  maze->setPlayerBegin(&player, anchor);

  EXPECT_EQ(player.calls, (std::vector<std::string>{"direct", "location", "camera", "walk-in"}));
  EXPECT_EQ(player.cell, cell(0, 9));
  EXPECT_EQ(player.position, anchor);
  // glm takes w first, so this is w = 0, y = 1: cos 90 and sin 90 degrees, a half turn about the
  // vertical axis.
  const glm::quat half(0.0f, 0.0f, 1.0f, 0.0f);
  EXPECT_GT(std::fabs(glm::dot(player.body->transform().rotation(), half)), 1.0f - 1e-5f);
  EXPECT_EQ(player.camera->parent(), nullptr);
  // Detaching must convert the local offset to a world position; keeping (0, 4, -3) as it stands
  // would ignore the parent's turn.
  EXPECT_LT(glm::length(player.camera->transform().position() - cameraWorld), 1e-5f);
  EXPECT_FLOAT_EQ(player.wait, 1.0f);
}

}  // namespace
