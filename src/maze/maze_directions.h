#pragma once
// Direction tables. Each step vector points to the side OPPOSITE its direction (North is
// (0, 1) although a move North goes to z - 1); the wall build depends on exactly that.
// Rotations turn a wall modelled on the north (+z) side onto the direction's own side.
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "maze/int_vector2.h"
#include "maze/maze_direction.h"

namespace corridors {

class MazeDirections {
 public:
  static constexpr int Count = 4;

  static const std::array<MazeDirection, Count> opposites;
  static const std::array<IntVector2, Count> vectors;
  static const std::array<glm::quat, Count> rotations;  // 0, 90, 180, 270 degrees about y

  // None (or any value outside 0..3) gives (0, 0), the identity and None.
  static IntVector2 ToIntVector2(MazeDirection direction);
  static glm::quat ToRotation(MazeDirection direction);
  static MazeDirection GetOpposite(MazeDirection direction);
  static MazeDirection GetNextClockwise(MazeDirection direction);
  static MazeDirection GetNextCounterclockwise(MazeDirection direction);
  static MazeDirection RandomValue();  // eng::random(), [0, 4)

  static bool isDirection(MazeDirection d) { return static_cast<int>(d) >= 0 && static_cast<int>(d) < Count; }
};

}  // namespace corridors
