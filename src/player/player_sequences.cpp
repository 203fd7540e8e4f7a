// The player's start sequence (walk-in and camera flight), the delayed win panel and the
// guide's hiding. All run on the player's object and end with it.
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/tween.h"
#include "game/play_panels.h"
#include "game/player_settings.h"
#include "maze/maze_cell.h"
#include "player/player.h"

namespace corridors {

namespace {
constexpr float kWalkInSeconds = 2.0f;
constexpr float kWalkInYaw = 90.0f;  // facing East, into the maze
constexpr float kTurnSeconds = 0.5f;
constexpr float kFlightSeconds = 3.0f;
constexpr float kFlightFovSeconds = 2.2f;
constexpr float kWinPanelDelay = 2.0f;
constexpr float kGuideHideDelay = 0.5f;
// Quick start: the walk-in and the flight together, both within half a second.
constexpr float kQuickWalkInSeconds = 0.4f;
constexpr float kQuickTurnSeconds = 0.2f;
constexpr float kQuickFlightSeconds = 0.45f;
}  // namespace

void Player::initBeginPlayAnim() { startRoutine(WaitAndBeginAnim(1.0f)); }

void Player::WaitAndShowEndGame() { startRoutine(ShowBeginAnim(kWinPanelDelay)); }

// Locks movement, then starts the walk, the turn and the camera flight side by side without
// waiting for them. The routine ends there; the lock is lifted by BeginStep1Completed, reached
// from the walk's completion or from skipIntro.
eng::Routine Player::WaitAndBeginAnim(float waitTime) {
  isCanmove = false;
  startSequence_ = true;
  const bool quick = PlayerSettings::quickStart();
  quickIntro_ = quick;
  // A quick start runs no wait at all, so the tweens begin in the same step as the flags above.
  if (!quick) co_await eng::WaitSeconds{waitTime};

  setRun(true);
  if (PlayPanels* shown = panels.get()) shown->showPanel(PlayPanels::Panel::None);

  if (MazeCell* cell = currentCell.get()) {
    // The callback holds a Ref and tests it, so a walk that completes after the player is gone
    // does nothing.
    eng::Ref<Player> self(this);
    eng::TweenOptions walk;
    walk.ease = eng::Ease::Linear;
    walk.onComplete = [self] {
      if (Player* p = self.get()) p->BeginStep1Completed();
    };
    eng::tweens().moveTo(gameObject(), cell->transform().localPosition, quick ? kQuickWalkInSeconds : kWalkInSeconds,
                         std::move(walk));
  } else {
    eng::logError("Player: walk-in without a start cell");
  }
  if (eng::GameObject* model = HandleCharacter.get())
    eng::tweens().rotateToYaw(model, kWalkInYaw, quick ? kQuickTurnSeconds : kTurnSeconds);

  eng::GameObject* cam = playerCamera.get();
  eng::GameObject* view = flightView.get();
  if (cam && view) {
    const float scale = PlayerSettings::flightScale();
    // The scale stretches the flight and the field of view alike: 0.5 gives 1.5 s and 1.1 s. The
    // walk-in is not scaled, so at 1 play opens after 2 s of walking while the camera still has a
    // second to fly.
    const float flight = quick ? kQuickFlightSeconds : kFlightSeconds * scale;
    eng::tweens().moveTo(cam, view->transform().position(), flight);
    eng::tweens().rotateToEuler(cam, view->transform().eulerAngles(), flight);
    auto* from = cam->getComponent<eng::Camera>();
    auto* to = view->getComponent<eng::Camera>();
    if (from && to) eng::tweens().fovTo(from, to->fieldOfView, quick ? kQuickFlightSeconds : kFlightFovSeconds * scale);
  }
}

void Player::skipIntro() {
  if (!startSequence_) return;
  // Routines stop first: a skip during the opening wait would otherwise be followed by the walk
  // starting anyway. The tweens are killed before each end pose is set, or they would go on moving
  // what was just placed.
  stopAllRoutines();
  eng::TweenManager& tw = eng::tweens();
  tw.kill(gameObject());
  if (MazeCell* cell = currentCell.get()) transform().localPosition = cell->transform().localPosition;
  if (eng::GameObject* model = HandleCharacter.get()) {
    tw.kill(model);
    model->transform().localRotation = glm::angleAxis(glm::radians(kWalkInYaw), glm::vec3(0, 1, 0));
  }
  eng::GameObject* cam = playerCamera.get();
  eng::GameObject* view = flightView.get();
  if (cam && view) {
    tw.kill(cam);
    cam->transform().setPosition(view->transform().position());
    cam->transform().setRotation(view->transform().rotation());
    auto* from = cam->getComponent<eng::Camera>();
    auto* to = view->getComponent<eng::Camera>();
    if (from && to) from->fieldOfView = to->fieldOfView;
  }
  BeginStep1Completed();
}

// Both the full and the skipped intro end here. Clearing startSequence_ makes a later skipIntro
// return at once.
void Player::BeginStep1Completed() {
  isCanmove = true;
  startSequence_ = false;
  setRun(false);
  if (PlayPanels* shown = panels.get()) shown->showPanel(PlayPanels::Panel::Play);
}

eng::Routine Player::ShowBeginAnim(float waitTime) {
  co_await eng::WaitSeconds{waitTime};
  // The panels are looked up after the wait, not before it, since they may have gone in the
  // meantime.
  if (PlayPanels* shown = panels.get()) shown->showPanel(PlayPanels::Panel::Win);
}

eng::Routine Player::DeplayDeactiveGuide() {
  co_await eng::WaitSeconds{kGuideHideDelay};
  if (PlayPanels* shown = panels.get()) shown->hideGuide();
}

}  // namespace corridors
