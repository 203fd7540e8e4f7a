// Sections: helpers | life cycle | placement | input | movement | the win | undo
#include "player/player.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "engine/settings_store.h"
#include "engine/tween.h"
#include "game/attempt.h"
#include "game/best_results.h"
#include "game/best_runs.h"
#include "game/daily_maze.h"
#include "game/given_maze.h"
#include "game/haptics.h"
#include "game/mode_table.h"
#include "game/play_panels.h"
#include "game/player_settings.h"
#include "game/run_record.h"
#include "game/score_control.h"
#include "game/win_rules.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/maze_directions.h"
#include "maze/maze_par.h"
#include "maze/trail.h"
#include "player/animator.h"
#include "player/daily_win.h"
#include "player/exit_celebration.h"
#include "player/given_win.h"

namespace corridors {

namespace {

constexpr float kSecondsPerUnit = 0.4f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kGuardSeconds = 0.3f;
constexpr float kBumpSeconds = 0.14f;  // toward the wall and back
constexpr float kBumpDepth = 0.12f;    // of a cell
constexpr float kCheerSeconds = 0.9f;
constexpr float kCheerHop = 0.22f;

// Relies on the directions being numbered 0 to 3 around the compass, with opposites two apart: 3
// and 1 match because (3 + 2) % 4 is 1. None is turned away first, as it has no opposite.
bool opposite(MazeDirection a, MazeDirection b) {
  if (!MazeDirections::isDirection(a) || !MazeDirections::isDirection(b)) return false;
  return (static_cast<int>(a) + 2) % 4 == static_cast<int>(b);
}

// The way from one cell to another on the same row or column.
MazeDirection directionTowards(IntVector2 from, IntVector2 to) {
  if (to.x > from.x) return MazeDirection::East;
  if (to.x < from.x) return MazeDirection::West;
  if (to.z > from.z) return MazeDirection::South;
  if (to.z < from.z) return MazeDirection::North;
  return MazeDirection::None;
}

void tintOnLiveMaze(IntVector2 cell, bool on, void* player) {
  Maze* maze = static_cast<Player*>(player)->maze.get();
  if (Trail* trail = Trail::of(maze)) trail->setTinted(cell, maze->size, on);
}

// Right after a joystick press, and while the knob glides back after a release (at most
// 0.3 s), the same finger must not also count as a swipe or a key.
bool joystickGuard(const MoveIntent* moves) { return moves && moves->joystickSettling(kGuardSeconds); }

MazeDirection mazeDirectionOf(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Up: return MazeDirection::North;
    case SwipeDirection::Right: return MazeDirection::East;
    case SwipeDirection::Down: return MazeDirection::South;
    case SwipeDirection::Left: return MazeDirection::West;
  }
  return MazeDirection::None;
}

// The finger is on the screen this frame (its last frame, Ended, included).
bool fingerDown(int id) {
  for (const eng::Touch& t : eng::input().rawTouches())
    if (t.fingerId == id) return true;
  return false;
}

}  // namespace

// Degrees for the model's turn. setRotation filters out None before asking, so the default is not
// reached from there.
float headingYaw(MazeDirection d) {
  switch (d) {
    case MazeDirection::North: return 0.0f;
    case MazeDirection::East: return 90.0f;
    case MazeDirection::South: return 180.0f;
    case MazeDirection::West: return -90.0f;
    default: return 0.0f;
  }
}

const char* directionName(MazeDirection d) {
  switch (d) {
    case MazeDirection::North: return "North";
    case MazeDirection::East: return "East";
    case MazeDirection::South: return "South";
    case MazeDirection::West: return "West";
    case MazeDirection::None: return "None";
  }
  return "None";
}

void Player::awake() {
  instance = this;
  history_.setTint(tintOnLiveMaze, this);  // this copy's own maze: set again on every clone
}

void Player::start() {
  eng::Engine::get().ui().focus.gameTakesDirections = true;  // the d-pad slides, outside dialogs
  MoveIntent* source = moves.get();
  if (!source) return;
  eng::Ref<Player> self(this);
  swipeSource_ = moves;
  swipeToken_ = source->subscribeSwipes(
      [self](SwipeDirection d) {
        if (Player* p = self.get()) p->EventMoveSwipe(d);
      },
      this);
}

void Player::refs(eng::RefVisitor& v) {
  v("playerCamera", playerCamera);
  v("currentCell", currentCell);
  v("anim", anim);
  v("HandleCharacter", HandleCharacter);
  v("flightView", flightView);
  v("targetCell", targetCell);
  v("maze", maze);
}

void Player::onDestroy() {
  if (MoveIntent* source = swipeSource_.get(); source && swipeToken_ != 0) source->unsubscribeSwipes(swipeToken_);
  swipeToken_ = 0;
  if (instance == this) {
    instance = nullptr;
    eng::Engine::get().ui().focus.gameTakesDirections = false;
  }
  // The camera was detached at placement; it belongs to this player all the same.
  if (eng::GameObject* cam = playerCamera.get(); cam && !cam->isDestroyed()) eng::destroyImmediate(cam);
}

void Player::setRun(bool on) {
  if (Animator* a = anim.get()) a->SetBool("IsRun", on);
}

// --- placement ---

void Player::SetLocationDirect(MazeCell* cell) {
  currentCell = eng::Ref<MazeCell>(cell);
  if (cell) transform().localPosition = cell->transform().localPosition;
}

void Player::SetLocation(const glm::vec3& tran) { transform().localPosition = tran; }

void Player::startWalkIn(float waitSeconds) {
  Attempt::current().begin();
  RunRecorder::current().begin();
  startRoutine(WaitAndBeginAnim(waitSeconds));
}

// --- input ---

RunRecorder::Phase Player::stepPhase() const {
  if (inWalkEnd_) return RunRecorder::Phase::WalkEnd;
  return inUpdate_ ? RunRecorder::Phase::Update : RunRecorder::Phase::BeforeTick;
}

void Player::update() {
  inUpdate_ = true;
  updateInput();
  inUpdate_ = false;
}

void Player::updateInput() {
  // The attempt's clock stands still while the game is paused.
  PlayPanels* shown = panels.get();
  RunRecorder::current().tick(shown && shown->paused());
  if (!(shown && shown->paused())) Attempt::current().tick(eng::time().deltaTime);
  markTrail();
  updatePose();
  if (skipFinger_ >= 0 && !fingerDown(skipFinger_)) skipFinger_ = -1;
  // Quick start: a tap anywhere (a button's too) ends the intro; that stroke moves nothing.
  if (startSequence_ && quickIntro_)
    for (const eng::Touch& t : eng::input().rawTouches())
      if (t.phase == eng::TouchPhase::Began) {
        skipFinger_ = t.fingerId;
        skipIntro();
        break;
      }

  // A flick is one move in its way, though the guard below holds the releasing finger.
  MoveIntent* source = moves.get();
  if (source)
    if (const std::optional<SwipeDirection> flick = source->takeFlick()) directionInput(mazeDirectionOf(*flick));

  chektouch = joystickGuard(source);
  if (chektouch) return;

  eng::Input& in = eng::input();
  // A released knob still on its way back is no reading: only a held joystick steers.
  const MazeDirection j = [&] {
    const std::optional<SwipeDirection> held = source ? source->heldDirection() : std::nullopt;
    return held ? mazeDirectionOf(*held) : MazeDirection::None;
  }();
  auto key = [&](eng::Key k) { return in.getKeyDown(k); };
  // A dialog's buttons take the d-pad while it shows.
  const bool padFree = !eng::Engine::get().ui().focus.modalShown();
  auto pad = [&](eng::PadButton b) { return padFree && in.getPadDown(b); };
  if (key(eng::Key::W) || key(eng::Key::Up) || pad(eng::PadButton::DPadUp) || j == MazeDirection::North)
    directionInput(MazeDirection::North);
  else if (key(eng::Key::D) || key(eng::Key::Right) || pad(eng::PadButton::DPadRight) || j == MazeDirection::East)
    directionInput(MazeDirection::East);
  else if (key(eng::Key::S) || key(eng::Key::Down) || pad(eng::PadButton::DPadDown) || j == MazeDirection::South)
    directionInput(MazeDirection::South);
  else if (key(eng::Key::A) || key(eng::Key::Left) || pad(eng::PadButton::DPadLeft) || j == MazeDirection::West)
    directionInput(MazeDirection::West);
  else if (key(eng::Key::Q))
    Look(static_cast<MazeDirection>((static_cast<int>(currentDirection) + 3) % 4));
  else if (key(eng::Key::E))
    Look(static_cast<MazeDirection>((static_cast<int>(currentDirection) + 1) % 4));
  else if (key(eng::Key::U) || key(eng::Key::Backspace) || pad(eng::PadButton::LeftShoulder) ||
           pad(eng::PadButton::RightShoulder))
    Undo();
}

void Player::markTrail() {
  Maze* maze = this->maze.get();
  if (!maze || !currentCell) return;
  // The nearest cell (the maze's own lookup truncates, which lags behind half the time).
  const IntVector2 c = maze->findCellCoordinates(transform().position() + glm::vec3(0.5f, 0.0f, -0.5f));
  if (maze->ContainsCoordinates(c)) history_.mark(c);
}

void Player::EventMoveSwipe(SwipeDirection direction) {
  // Also the guard as it stands now: the swipe of a releasing joystick finger arrives in
  // the release frame, maybe before this frame's update has looked.
  if (chektouch || joystickGuard(moves.get())) return;
  if (skipFinger_ >= 0 && fingerDown(skipFinger_)) return;
  directionInput(mazeDirectionOf(direction));
}

void Player::directionInput(MazeDirection d) {
  // Not placed yet (the maze is still being built), or the level is already won.
  if (!currentCell || !maze || won_) return;
  if (startSequence_ && quickIntro_) {
    skipIntro();  // the input that skips is no move
    return;
  }
  if (isCanmove) {
    Move1(d, true);
    return;
  }
  directionKeyWating = d;
  undoWaiting_ = false;
  // A reversal would replace the walk-in tween and its completion: during the start
  // sequence the input only stays buffered.
  if (!startSequence_) moveContinue(d);
}

// --- movement ---

void Player::Move1(MazeDirection direction, bool playsound) {
  MazeCell* from = currentCell.get();
  MazeCell* c = maze && from ? maze->getLongNextMazeCell(from, direction) : nullptr;
  directionKeyWating = MazeDirection::None;
  setRotation(direction);
  currentDirection = direction;
  if (!c || (from && c->coordinates == from->coordinates)) {
    ++blockedInputs_;
    if (from) answerBlocked(direction);
  }
  if (c) {
    if (from && c->coordinates != from->coordinates) {
      if (ScoreCOntrol::isGuide->Get() == 1) {
        startRoutine(DeplayDeactiveGuide());
        ScoreCOntrol::isGuide->SetAndSave(0);
      }
      eng::logInfo("Aaa");
      Attempt::current().countSlide();
      RunRecorder::current().add(static_cast<RunAction>(direction), stepPhase());
      history_.walkStarted(from->coordinates, false);
    }
    SetLocation(c);
    targetCell = eng::Ref<MazeCell>(c);
  }
  if (playsound && sounds) sounds->playLoopCue(SoundCue::Move);
}

void Player::answerBlocked(MazeDirection direction) {
  blockedFrame_ = eng::time().frame;
  playCue(sounds.get(), SoundCue::Thud);
  Haptics::blocked();
  eng::GameObject* model = HandleCharacter.get();
  if (!model || !MazeDirections::isDirection(direction)) return;
  // A nudge toward the wall and back (posed in updatePose).
  if (poseKind_ == Pose::None) poseRest_ = model->transform().localPosition;
  glm::vec3 away = glm::angleAxis(glm::radians(headingYaw(direction)), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
  if (eng::Transform* parent = model->transform().parent()) away = glm::inverse(parent->rotation()) * away;
  poseKind_ = Pose::Bump;
  poseAway_ = away;
  poseAge_ = 0;
}

void Player::celebrate(const glm::vec3& exit) {
  const bool calm = PlayerSettings::reducedMotion();
  const Mode* mode = modeAt(ScoreCOntrol::mcurrentMode);
  const glm::vec4 accent = mode ? mode->accent : glm::vec4(1.0f, 0.54f, 0.24f, 1.0f);
  ExitCelebration::start(gameObject(), exit, accent, calm);
  eng::GameObject* model = HandleCharacter.get();
  if (!model || calm) return;
  // The cheer: two little hops, turning once round on the first.
  eng::tweens().kill(model);
  if (poseKind_ == Pose::None) poseRest_ = model->transform().localPosition;
  poseKind_ = Pose::Cheer;
  poseAge_ = 0;
}

void Player::updatePose() {
  eng::GameObject* model = HandleCharacter.get();
  if (poseKind_ == Pose::None || !model) return;
  poseAge_ += eng::time().deltaTime;
  const float length = poseKind_ == Pose::Bump ? kBumpSeconds : kCheerSeconds;
  eng::Transform& tr = model->transform();
  if (poseAge_ >= length) {
    tr.localPosition = poseRest_;
    if (poseKind_ == Pose::Cheer)
      tr.localRotation = glm::angleAxis(glm::radians(headingYaw(currentDirection)), glm::vec3(0, 1, 0));
    poseKind_ = Pose::None;
    return;
  }
  const float t = poseAge_ / length, pi = 3.14159265f;
  if (poseKind_ == Pose::Bump) {
    tr.localPosition = poseRest_ + poseAway_ * (kBumpDepth * std::sin(t * pi));
    return;
  }
  tr.localPosition = poseRest_ + glm::vec3(0, kCheerHop * std::fabs(std::sin(t * 2.0f * pi)), 0);
  const float turn = t < 0.5f ? 720.0f * t : 0.0f;
  tr.localRotation = glm::angleAxis(glm::radians(headingYaw(currentDirection) + turn), glm::vec3(0, 1, 0));
}

std::optional<long long> Player::framesSinceBlocked() const {
  if (blockedFrame_ < 0) return std::nullopt;
  return eng::time().frame - blockedFrame_;
}

// Starts the walk to a cell. isCanmove stays false until walkCompleted, which is what sends input
// to the buffer meanwhile. The linear ease and a time proportional to distance keep the pace even:
// 3 units take 1.2 s. Callers set targetCell themselves, as walkCompleted needs it.
void Player::SetLocation(MazeCell* cell) {
  if (!cell) return;
  setRun(true);
  isCanmove = false;
  const float distance = glm::distance(transform().position(), cell->transform().position());
  eng::Ref<Player> self(this);
  eng::TweenOptions o;
  o.ease = eng::Ease::Linear;
  o.onComplete = [self] {
    if (Player* p = self.get()) p->walkCompleted();
  };
  eng::tweens().moveTo(gameObject(), cell->transform().localPosition, kSecondsPerUnit * distance, std::move(o));
}

// Turns only the visible model, over time; the player's own transform keeps its rotation.
void Player::setRotation(MazeDirection direction) {
  if (!MazeDirections::isDirection(direction)) return;
  if (eng::GameObject* model = HandleCharacter.get())
    eng::tweens().rotateToYaw(model, headingYaw(direction), kTurnSeconds);
}

void Player::moveContinue(MazeDirection _direction) {
  if (!opposite(_direction, currentDirection)) return;
  Maze* maze = this->maze.get();
  if (!maze) return;
  const glm::vec3 here = transform().position();
  if (!maze->ContainsCoordinates(maze->findCellCoordinates(here))) return;
  MazeCell* f = maze->findCell(here);
  MazeCell* s = currentCell.get();
  setRotation(_direction);
  if (s && f) {
    // Turned at once, still on the start cell's centre, it goes nowhere: no slide.
    if (glm::distance(here, s->transform().position()) > 0.01f) Attempt::current().countSlide();
    RunRecorder::current().add(static_cast<RunAction>(_direction), stepPhase());
    // The running walk ends where it was turned, and a new one walks back.
    history_.walkEnded(f->coordinates);
    history_.walkStarted(f->coordinates, false);
    currentCell = eng::Ref<MazeCell>(f);
    SetLocation(s);
    targetCell = eng::Ref<MazeCell>(s);
  }
}

void Player::Look(MazeDirection direction) {
  transform().localRotation = MazeDirections::ToRotation(direction);
  currentDirection = direction;
  if (MazeDirections::isDirection(direction))
    RunRecorder::current().add(
        static_cast<RunAction>(static_cast<int>(RunAction::LookNorth) + static_cast<int>(direction)), stepPhase());
}

void Player::walkCompleted() {
  isCanmove = true;
  currentCell = targetCell;
  if (MazeCell* c = currentCell.get()) history_.walkEnded(c->coordinates);
  const bool w = checkWin();
  if (!w && undoWaiting_) {
    undoWaiting_ = false;
    inWalkEnd_ = true;
    const bool undone = undoStep(false);
    inWalkEnd_ = false;
    if (undone) return;
  }
  if (!w && directionKeyWating != MazeDirection::None) {
    inWalkEnd_ = true;
    Move1(directionKeyWating, false);
    inWalkEnd_ = false;
    return;
  }
  setRun(false);
  if (sounds) sounds->stopLoop();
  if (!w && blockedFrame_ != eng::time().frame) Haptics::stop();  // a blocked input has its own answer
}

bool Player::checkWin() {
  Maze* maze = this->maze.get();
  MazeCell* cell = currentCell.get();
  if (!maze || !cell) return false;
  if (static_cast<float>(cell->coordinates.x) != maze->coordinateEnd.x ||
      static_cast<float>(cell->coordinates.z) != maze->coordinateEnd.y)
    return false;

  won_ = true;
  Attempt::current().finish();
  RunRecorder::current().finish();
  playCue(sounds.get(), SoundCue::Win);
  Haptics::win();
  celebrate(cell->transform().position());
  if (DailyMaze::active()) {
    winDailyMaze(solutionSlides(*maze), panels.get());
    startRoutine(ShowBeginAnim(2.0f));
    return true;
  }
  if (GivenMaze::active()) {
    winGivenMaze(solutionSlides(*maze), panels.get());
    startRoutine(ShowBeginAnim(2.0f));
    return true;
  }

  const Attempt& attempt = Attempt::current();
  const WinRecord win = recordWin(
      {WinOf::Level, attempt.timeMs(), attempt.slides(), solutionSlides(*maze), &RunRecorder::current().record()});
  if (PlayPanels* shown = panels.get()) shown->showWinResult(win.stars, std::to_string(win.level));
  eng::services().progressWorthKeeping();  // the page asks the browser to keep its storage
  startRoutine(ShowBeginAnim(2.0f));
  return true;
}

// --- undo ---

void Player::Undo() {
  if (!currentCell || !maze || won_ || startSequence_) return;
  if (!isCanmove) {
    directionKeyWating = MazeDirection::None;
    undoWaiting_ = true;
    return;
  }
  undoStep(true);
}

bool Player::undoStep(bool playsound) {
  const std::optional<IntVector2> to = history_.undoTarget();
  MazeCell* from = currentCell.get();
  MazeCell* c = to && maze ? maze->GetCell(*to) : nullptr;
  if (!from || !c || c == from) return false;
  const MazeDirection d = directionTowards(from->coordinates, c->coordinates);
  directionKeyWating = MazeDirection::None;
  undoWaiting_ = false;
  setRotation(d);
  currentDirection = d;
  Attempt::current().countSlide();
  RunRecorder::current().add(RunAction::Undo, stepPhase());
  history_.walkStarted(from->coordinates, true);
  SetLocation(c);
  targetCell = eng::Ref<MazeCell>(c);
  if (playsound && sounds) sounds->playLoopCue(SoundCue::Move);
  return true;
}

}  // namespace corridors
