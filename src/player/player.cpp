#include "player/player.h"

#include <algorithm>
#include <optional>
#include <string>

#include "controls/t_joy_stick.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/tween.h"
#include "game/attempt.h"
#include "game/best_results.h"
#include "game/daily_maze.h"
#include "game/play_panels.h"
#include "game/score_control.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/maze_directions.h"
#include "maze/maze_par.h"
#include "maze/trail.h"
#include "player/animator.h"
#include "player/daily_win.h"
#include "ui/sound_engine.h"

namespace corridors {

namespace {

constexpr float kSecondsPerUnit = 0.4f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kGuardSeconds = 0.3f;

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

void tintOnLiveMaze(IntVector2 cell, bool on, void*) {
  Maze* maze = Maze::instance;
  if (Trail* trail = Trail::of(maze)) trail->setTinted(cell, maze->size, on);
}

// Right after a joystick press, and while the knob glides back after a release (at most
// 0.3 s), the same finger must not also count as a swipe or a key.
bool joystickGuard() {
  using S = TJoyStick::TOUCH_STASE;
  const S s = TJoyStick::stateTouch;
  const float t = TJoyStick::timePress;
  return TJoyStick::releaseGliding(kGuardSeconds) || (s == S::STATE_DOWN && t > 0 && t < kGuardSeconds) ||
         (s == S::STATE_DRAG && t < kGuardSeconds);
}

}  // namespace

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
  history_.setTint(tintOnLiveMaze, nullptr);
}

void Player::start() {
  eng::Engine::get().ui().focus.gameTakesDirections = true;  // the d-pad slides, outside dialogs
  SwipeControls* swipes = SwipeControls::instance;
  if (!swipes) return;
  eng::Ref<Player> self(this);
  swipeSource_ = eng::Ref<SwipeControls>(swipes);
  swipeToken_ = swipes->OnSwipe.subscribe(
      [self](SwipeDirection d) {
        if (Player* p = self.get()) p->EventMoveSwipe(d);
      },
      this);
}

void Player::onDestroy() {
  if (SwipeControls* swipes = swipeSource_.get(); swipes && swipeToken_ != 0) swipes->OnSwipe.unsubscribe(swipeToken_);
  swipeToken_ = 0;
  if (instance == this) {
    instance = nullptr;
    eng::Engine::get().ui().focus.gameTakesDirections = false;
  }
  // The camera was detached at placement; it belongs to this player all the same.
  if (eng::GameObject* cam = playerCamera.get(); cam && !cam->isDestroyed()) eng::destroyImmediate(cam);
}

void Player::remapReferences(const eng::CloneMap& m) {
  m.remap(playerCamera);
  m.remap(currentCell);
  m.remap(anim);
  m.remap(HandleCharacter);
  m.remap(flightView);
  m.remap(targetCell);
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
  startRoutine(WaitAndBeginAnim(waitSeconds));
}

// --- input ---

void Player::update() {
  // The attempt's clock stands still while the game is paused.
  PlayPanels* panels = PlayPanels::instance;
  if (!(panels && panels->paused())) Attempt::current().tick(eng::time().deltaTime);
  markTrail();

  chektouch = joystickGuard();
  if (chektouch) return;

  eng::Input& in = eng::input();
  // A released knob still on its way back is no reading: only a held joystick steers.
  const TJoyStick4Way j =
      TJoyStick::stateTouch == TJoyStick::TOUCH_STASE::STATE_UP ? TJoyStick4Way::NORMAL : TJoyStick::Get4Way();
  auto key = [&](eng::Key k) { return in.getKeyDown(k); };
  // A dialog's buttons take the d-pad while it shows.
  const bool padFree = !eng::Engine::get().ui().focus.modalShown();
  auto pad = [&](eng::PadButton b) { return padFree && in.getPadDown(b); };
  if (key(eng::Key::W) || key(eng::Key::Up) || pad(eng::PadButton::DPadUp) || j == TJoyStick4Way::UP)
    directionInput(MazeDirection::North);
  else if (key(eng::Key::D) || key(eng::Key::Right) || pad(eng::PadButton::DPadRight) || j == TJoyStick4Way::RIGHT)
    directionInput(MazeDirection::East);
  else if (key(eng::Key::S) || key(eng::Key::Down) || pad(eng::PadButton::DPadDown) || j == TJoyStick4Way::DOWN)
    directionInput(MazeDirection::South);
  else if (key(eng::Key::A) || key(eng::Key::Left) || pad(eng::PadButton::DPadLeft) || j == TJoyStick4Way::LEFT)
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
  Maze* maze = Maze::instance;
  if (!maze || !currentCell) return;
  // The nearest cell (the maze's own lookup truncates, which lags behind half the time).
  const IntVector2 c = maze->findCellCoordinates(transform().position() + glm::vec3(0.5f, 0.0f, -0.5f));
  if (maze->ContainsCoordinates(c)) history_.mark(c);
}

void Player::EventMoveSwipe(SwipeDirection direction) {
  // Also the guard as it stands now: the swipe of a releasing joystick finger arrives in
  // the release frame, maybe before this frame's update has looked.
  if (chektouch || joystickGuard()) return;
  switch (direction) {
    case SwipeDirection::Up: directionInput(MazeDirection::North); break;
    case SwipeDirection::Right: directionInput(MazeDirection::East); break;
    case SwipeDirection::Down: directionInput(MazeDirection::South); break;
    case SwipeDirection::Left: directionInput(MazeDirection::West); break;
  }
}

void Player::directionInput(MazeDirection d) {
  // Not placed yet (the maze is still being built), or the level is already won.
  if (!currentCell || !Maze::instance || won_) return;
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
  MazeCell* c = Maze::instance && from ? Maze::instance->getLongNextMazeCell(from, direction) : nullptr;
  directionKeyWating = MazeDirection::None;
  setRotation(direction);
  currentDirection = direction;
  if (!c || (from && c->coordinates == from->coordinates)) ++blockedInputs_;
  if (c) {
    if (from && c->coordinates != from->coordinates) {
      if (ScoreCOntrol::isGuide->Get() == 1) {
        startRoutine(DeplayDeactiveGuide());
        ScoreCOntrol::isGuide->SetAndSave(0);
      }
      eng::logInfo("Aaa");
      Attempt::current().countSlide();
      history_.walkStarted(from->coordinates, false);
    }
    SetLocation(c);
    targetCell = eng::Ref<MazeCell>(c);
  }
  if (playsound && SoundEngine::instance) SoundEngine::playLoop(SoundEngine::instance->move);
}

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

void Player::setRotation(MazeDirection direction) {
  if (!MazeDirections::isDirection(direction)) return;
  if (eng::GameObject* model = HandleCharacter.get())
    eng::tweens().rotateToYaw(model, headingYaw(direction), kTurnSeconds);
}

void Player::moveContinue(MazeDirection _direction) {
  if (!opposite(_direction, currentDirection)) return;
  Maze* maze = Maze::instance;
  if (!maze) return;
  const glm::vec3 here = transform().position();
  if (!maze->ContainsCoordinates(maze->findCellCoordinates(here))) return;
  MazeCell* f = maze->findCell(here);
  MazeCell* s = currentCell.get();
  setRotation(_direction);
  if (s && f) {
    // Turned at once, still on the start cell's centre, it goes nowhere: no slide.
    if (glm::distance(here, s->transform().position()) > 0.01f) Attempt::current().countSlide();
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
}

void Player::walkCompleted() {
  isCanmove = true;
  currentCell = targetCell;
  if (MazeCell* c = currentCell.get()) history_.walkEnded(c->coordinates);
  const bool w = checkWin();
  if (!w && undoWaiting_) {
    undoWaiting_ = false;
    if (undoStep(false)) return;
  }
  if (!w && directionKeyWating != MazeDirection::None) {
    Move1(directionKeyWating, false);
    return;
  }
  setRun(false);
  SoundEngine::stop();
}

bool Player::checkWin() {
  Maze* maze = Maze::instance;
  MazeCell* cell = currentCell.get();
  if (!maze || !cell) return false;
  if (static_cast<float>(cell->coordinates.x) != maze->coordinateEnd.x ||
      static_cast<float>(cell->coordinates.z) != maze->coordinateEnd.y)
    return false;

  won_ = true;
  Attempt::current().finish();
  if (SoundEngine::instance) SoundEngine::play(SoundEngine::instance->win);
  if (DailyMaze::active()) {
    winDailyMaze(solutionSlides(*maze));
    startRoutine(ShowBeginAnim(2.0f));
    return true;
  }

  const int finished = ScoreCOntrol::mcurrentLevel;
  eng::SettingsBatch batch;  // the count and the star together, or neither
  if (ScoreCOntrol::level) {
    if (finished - 1 >= ScoreCOntrol::level->Get()) ScoreCOntrol::level->PlusAndSave(1);
  } else {
    eng::logError("Player: no mode selected; the win unlocks nothing");
  }

  int s = ScoreCOntrol::hintCount->Get();
  if (s < 1) s = 1;

  if (PlayPanels* panels = PlayPanels::instance) panels->showWinResult(s, std::to_string(finished));

  if (ScoreCOntrol::levelArray) {
    ScoreCOntrol::levelArray->Set(finished - 1, s);
    ScoreCOntrol::levelArray->Save(-1);
  } else {
    eng::logError("Player: no mode selected; the stars are not kept");
  }
  const Attempt& attempt = Attempt::current();
  BestResults::recordWin(ScoreCOntrol::mcurrentMode, finished, attempt.timeMs(), attempt.slides(),
                         solutionSlides(*maze));

  ScoreCOntrol::mcurrentLevel = finished + 1;
  eng::services().progressWorthKeeping();  // the page asks the browser to keep its storage
  startRoutine(ShowBeginAnim(2.0f));
  return true;
}

// --- undo ---

void Player::Undo() {
  if (!currentCell || !Maze::instance || won_ || startSequence_) return;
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
  MazeCell* c = to && Maze::instance ? Maze::instance->GetCell(*to) : nullptr;
  if (!from || !c || c == from) return false;
  const MazeDirection d = directionTowards(from->coordinates, c->coordinates);
  directionKeyWating = MazeDirection::None;
  undoWaiting_ = false;
  setRotation(d);
  currentDirection = d;
  Attempt::current().countSlide();
  history_.walkStarted(from->coordinates, true);
  SetLocation(c);
  targetCell = eng::Ref<MazeCell>(c);
  if (playsound && SoundEngine::instance) SoundEngine::playLoop(SoundEngine::instance->move);
  return true;
}

}  // namespace corridors
