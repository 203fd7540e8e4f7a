/*
 * Answers direction questions from tables indexed by the direction's number, so every table must
 * keep the enum's order. Each lookup checks the value with isDirection first and falls back to a
 * neutral result, which keeps None from indexing past a table's end.
 */
#include "maze/maze_directions.h"

#include "engine/engine.h"

namespace corridors {

namespace {

glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

int index(MazeDirection d) { return static_cast<int>(d); }

}  // namespace

const std::array<MazeDirection, MazeDirections::Count> MazeDirections::opposites = {
    MazeDirection::South, MazeDirection::West, MazeDirection::North, MazeDirection::East};

const std::array<IntVector2, MazeDirections::Count> MazeDirections::vectors = {IntVector2(0, 1), IntVector2(-1, 0),
                                                                               IntVector2(0, -1), IntVector2(1, 0)};

// A quarter turn about y carries +z to +x, so a wall modelled on the north side lands on the east
// side at 90 degrees.
const std::array<glm::quat, MazeDirections::Count> MazeDirections::rotations = {yaw(0.0f), yaw(90.0f), yaw(180.0f),
                                                                                yaw(270.0f)};

IntVector2 MazeDirections::ToIntVector2(MazeDirection d) {
  return isDirection(d) ? vectors[index(d)] : IntVector2(0, 0);
}

glm::quat MazeDirections::ToRotation(MazeDirection d) {
  return isDirection(d) ? rotations[index(d)] : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

MazeDirection MazeDirections::GetOpposite(MazeDirection d) {
  return isDirection(d) ? opposites[index(d)] : MazeDirection::None;
}

MazeDirection MazeDirections::GetNextClockwise(MazeDirection d) {
  return isDirection(d) ? static_cast<MazeDirection>((index(d) + 1) % Count) : MazeDirection::None;
}

MazeDirection MazeDirections::GetNextCounterclockwise(MazeDirection d) {
  // Adding Count first keeps the left operand of % from going negative: North gives (0 + 4 - 1) %
  // 4 = 3, West.
  return isDirection(d) ? static_cast<MazeDirection>((index(d) + Count - 1) % Count) : MazeDirection::None;
}

MazeDirection MazeDirections::RandomValue() { return static_cast<MazeDirection>(eng::random().range(0, Count)); }

}  // namespace corridors
