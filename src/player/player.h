#pragma once
// The character that walks the maze. One input slides it along the corridor to the next
// junction, bend or wall (the maze answers where); its model turns to face the way it
// goes. Input during a walk is buffered and run at the walk's end; an opposite input
// turns the walk back. Every walk end checks for the exit.
//
// Sections: input and movement (player.cpp), start and finish sequences
// (player_sequences.cpp).
#include <optional>

#include <glm/vec3.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/move_intent.h"
#include "game/play_panels.h"
#include "game/run_record.h"
#include "game/sound_cues.h"
#include "game/swipe_direction.h"
#include "maze/maze_direction.h"
#include "maze/player_placement.h"
#include "player/slide_history.h"

namespace corridors {

class MazeCell;
class Animator;
class Maze;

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
  // Handed by the scene builder (the panels) and the play controller (the maze it built,
  // before it places the player).
  eng::Ref<PlayPanels> panels;
  eng::Ref<Maze> maze;
  bool isCanmove = true;
  MazeDirection directionKeyWating = MazeDirection::North;
  eng::Ref<MazeCell> targetCell;
  bool chektouch = false;
  // Handed over by the play scene's set-up: the swipes and joystick it moves by, the
  // sounds of its steps. Without them it takes keys only, silently.
  eng::Ref<MoveIntent> moves;
  eng::Ref<SoundCues> sounds;

  // --- placement (what the maze calls) ---
  void SetLocationDirect(MazeCell* cell) override;
  void SetLocation(const glm::vec3& tran) override;
  eng::GameObject* handleCharacterObject() override { return HandleCharacter.get(); }
  eng::GameObject* playerCameraObject() override { return playerCamera.get(); }
  void startWalkIn(float waitSeconds) override;
  MazeCell* placedCell() override { return currentCell.get(); }
  eng::GameObject* placedObject() override { return gameObject(); }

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
  // Quick start: the intro jumps to its end (character on the start cell, camera on its
  // view, play panel up). Nothing outside the start sequence.
  void skipIntro();
  // Frames since the last blocked input (a walk of length zero); none yet: nullopt.
  std::optional<long long> framesSinceBlocked() const;

  // Creation: becomes the instance.
  void awake() override;
  // Start phase: listens to the swipe detector it was handed.
  void start() override;
  // Every frame: joystick guard, then keys and joystick.
  void update() override;
  // Swept: stops listening, gives up the instance, and takes its camera with it.
  void onDestroy() override;
  void refs(eng::RefVisitor& v);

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
  void answerBlocked(MazeDirection direction);  // the bump, the thud and the vibration
  void celebrate(const glm::vec3& exit);        // the burst (or glow) and the cheer

  eng::Routine WaitAndBeginAnim(float waitTime);
  void BeginStep1Completed();
  eng::Routine ShowBeginAnim(float waitTime);
  eng::Routine DeplayDeactiveGuide();

  eng::Ref<MoveIntent> swipeSource_;  // the one subscribed to
  MoveIntent::Token swipeToken_ = 0;
  bool won_ = false;
  int blockedInputs_ = 0;
  bool startSequence_ = false;
  bool inWalkEnd_ = false;  // in walkCompleted: a walk started now moves from the next frame
  bool inUpdate_ = false;   // in update: after this frame\'s clock
  RunRecorder::Phase stepPhase() const;
  void updateInput();
  bool undoWaiting_ = false;  // an undo buffered during a walk
  bool quickIntro_ = false;   // this start sequence is a quick one: input skips it
  int skipFinger_ = -1;       // the finger that skipped the intro: its stroke is no move
  long long blockedFrame_ = -1;
  // The model's short poses: the bump of a blocked input, the cheer at the exit.
  enum class Pose { None, Bump, Cheer };
  void updatePose();  // every frame, from update
  Pose poseKind_ = Pose::None;
  glm::vec3 poseRest_{0}, poseAway_{0};  // the place it leaves and returns to; the bump's way
  float poseAge_ = 0;
  SlideHistory history_;
};

// The model's yaw for a heading: North 0, East 90, South 180, West -90 (None: 0).
float headingYaw(MazeDirection d);
const char* directionName(MazeDirection d);

}  // namespace corridors
