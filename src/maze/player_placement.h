#pragma once
// What the maze needs of the player to put it at the start of a level. The player
// component implements it; the maze and the camera know nothing else about the player.
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
}

namespace corridors {

class MazeCell;

class PlayerPlacement {
 public:
  virtual ~PlayerPlacement() = default;
  // Current cell = cell; local position = the cell's local position; no tween.
  virtual void SetLocationDirect(MazeCell* cell) = 0;
  // Local position = position; no tween.
  virtual void SetLocation(const glm::vec3& position) = 0;
  // The visible model (HandleCharacter) and the camera object (playerCamera); may be null.
  virtual eng::GameObject* handleCharacterObject() = 0;
  virtual eng::GameObject* playerCameraObject() = 0;
  // Starts the walk-in routine (WaitAndBeginAnim) with this wait.
  virtual void startWalkIn(float waitSeconds) = 0;
  // What the views and their marks follow: the cell it stands on (null before it is
  // placed) and its own object. Null here: nothing to follow.
  virtual MazeCell* placedCell() { return nullptr; }
  virtual eng::GameObject* placedObject() { return nullptr; }
};

}  // namespace corridors
