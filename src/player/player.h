#pragma once
// The character that walks the maze. One input slides it along the corridor to the next
// junction, bend or wall (the maze answers where); its model turns to face the way it
// goes. Input during a walk is buffered and run at the walk's end; an opposite input
// turns the walk back. Every walk end checks for the exit.
//
// Sections: input and movement (player.cpp), start and finish sequences
// (player_sequences.cpp).
#include <glm/vec3.hpp>

#include "controls/swipe_controls.h"
#include "controls/swipe_direction.h"
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "maze/maze_direction.h"
#include "maze/player_placement.h"
#include "player/slide_history.h"

namespace corridors {

class MazeCell;
class Animator;

class Player : public eng::ComponentT<Player>, public PlayerPlacement {
 public:
  struct Statics {  // on the context
    Player* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  eng::Ref<eng::GameObject> playerCamera;
  eng::Ref<MazeCell> currentCell;
  MazeDirection currentDirection = MazeDirection::North;
  eng::Ref<Animator> anim;
  eng::Ref<eng::GameObject> HandleCharacter;
  // The view the start sequence's camera flight ends on (the mode's second view); the
  // play controller hands it over before it places the player.
  eng::Ref<eng::GameObject> flightView;
  bool isCanmove = true;
  MazeDirection directionKeyWating = MazeDirection::North;
  eng::Ref<MazeCell> targetCell;
  bool chektouch = false;

  // --- placement (what the maze calls) ---
  void SetLocationDirect(MazeCell* cell) override;
  void SetLocation(const glm::vec3& tran) override;
  eng::GameObject* handleCharacterObject() override { return HandleCharacter.get(); }
  eng::GameObject* playerCameraObject() override { return playerCamera.get(); }
  void startWalkIn(float waitSeconds) override;

  // --- movement ---
  void SetLocation(MazeCell* cell);  // starts a walk there
  void setRotation(MazeDirection direction);
  void walkCompleted();

  // Walks back to the cell where the last slide began (U, Backspace, the undo button);
  // during a walk it is buffered as a direction would be. Nothing during the start
  // sequence, after a win, or at the level's start cell.
  void Undo();
  const SlideHistory& history() const { return history_; }

  // --- sequences ---
  void initBeginPlayAnim();
  void WaitAndShowEndGame();

  // Set by a win; direction input is ignored from then on (the level is over).
  bool hasWon() const { return won_; }
  // Direction inputs that met a wall where the player stood (counted for the audio guide).
  int blockedInputs() const { return blockedInputs_; }
  // True from the start of the walk-in routine until the walk-in ends.
  bool inStartSequence() const { return startSequence_; }

  // Creation: becomes the instance.
  void awake() override;
  // Start phase: listens to the swipe detector.
  void start() override;
  // Every frame: joystick guard, then keys and joystick.
  void update() override;
  // Swept: stops listening, gives up the instance, and takes its camera with it.
  void onDestroy() override;
  void remapReferences(const eng::CloneMap& m) override;

 private:
  void directionInput(MazeDirection d);
  void Move1(MazeDirection direction, bool playsound);
  void moveContinue(MazeDirection _direction);
  void Look(MazeDirection direction);
  void EventMoveSwipe(SwipeDirection direction);
  bool checkWin();
  void setRun(bool on);
  bool undoStep(bool playsound);
  void markTrail();

  eng::Routine WaitAndBeginAnim(float waitTime);
  void BeginStep1Completed();
  eng::Routine ShowBeginAnim(float waitTime);
  eng::Routine DeplayDeactiveGuide();

  eng::Ref<SwipeControls> swipeSource_;
  SwipeEvent::Token swipeToken_ = 0;
  bool won_ = false;
  int blockedInputs_ = 0;
  bool startSequence_ = false;
  bool undoWaiting_ = false;  // an undo buffered during a walk
  SlideHistory history_;
};

// The model's yaw for a heading: North 0, East 90, South 180, West -90 (None: 0).
float headingYaw(MazeDirection d);
const char* directionName(MazeDirection d);

}  // namespace corridors
