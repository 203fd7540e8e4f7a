/*
 * Turns pointer events into a knob offset, a normalised deflection and a direction that others
 * read through statics on the context. init measures the centre and travel radius and has to run
 * before events can deflect the knob. Each event goes through follow, which clamps the offset,
 * moves the knob and publishes the deflection; after a release, update shrinks the offset frame by
 * frame until the joystick counts as idle.
 */
#include "controls/t_joy_stick.h"

#include <cmath>

#include "controls/vector_text.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace corridors {

void TJoyStick::init() {
  isInit = true;
  // The static direction methods read this slot, so a later change to the field has no effect
  // until init runs again.
  DIRECTTION_THREASHOLD_s = DIRECTTION_THREASHOLD;
  WIDTH = 0;
  if (eng::UIImage* knob = image.get()) {
    // The rectangle's own width, without the scale of the knob or its parents.
    WIDTH = eng::computeLayout(knob->gameObject()).local.size.x;
  }
  if (auto* rt = gameObject()->getComponent<eng::RectTransform>())
    POSISTION = rt->screenPivot();
  else
    POSISTION = glm::vec2(transform().position());
  POSISTION2 = POSISTION;
  // With the default 40 and a knob 200 wide: 40 * (200 * 0.4 * 0.01) = 32.
  DISTANCE = DISTANCE_PERCENT_MAX * (WIDTH * 0.4f * 0.01f);
  centre = POSISTION;
  radius = DISTANCE;
  eng::logInfo(vectorText(POSISTION));
}

void TJoyStick::start() {
  if (!isInit) init();
}

void TJoyStick::placeKnob() {
  if (eng::UIImage* knob = image.get()) knob->transform().localPosition = glm::vec3(D.x, D.y, 0.0f);
}

void TJoyStick::publish() {
  // A zero (or negative) radius would divide by zero: such a joystick never deflects.
  if (!(DISTANCE > 0)) {
    OUTPUT_POS = glm::vec2(0);
    // update comes here every frame while in use, so the error is logged once.
    if (!zeroRadiusLogged_) {
      zeroRadiusLogged_ = true;
      eng::logError("joystick travel radius is not positive (knob width " + fixed2Text(WIDTH) +
                    ", DISTANCE_PERCENT_MAX " + fixed2Text(DISTANCE_PERCENT_MAX) + "): no deflection");
    }
    return;
  }
  OUTPUT_POS = D / DISTANCE;
}

void TJoyStick::follow(glm::vec2 pointer) {
  D = pointer - POSISTION2;
  float radius = DISTANCE > 0 ? DISTANCE : 0.0f;
  float len = glm::length(D);
  // With radius 32, a pointer 48 right and 64 up has length 80 and is cut to (19.2, 25.6),
  // published as (0.6, 0.8).
  if (len > radius) {
    glm::vec2 dir = len > 0.00001f ? D / len : glm::vec2(0);
    D = dir * radius;
  }
  if (glm::length(D) > glm::length(peak_)) peak_ = D;
  placeKnob();
  publish();
}

void TJoyStick::ButtonDown(const eng::PointerEventData& eventData) {
  eng::logInfo("down");
  timePress = 0;
  // Cleared before follow, which records the press point itself as the first peak.
  peak_ = glm::vec2(0);
  flick = TJoyStick4Way::NORMAL;
  stateTouch = TOUCH_STASE::STATE_DOWN;
  is_not_hold = false;
  IS_USING_TJOYSTICK = true;
  follow(eventData.position);
}

void TJoyStick::ButtonDrag(const eng::PointerEventData& eventData) {
  eng::logInfo("drag");
  stateTouch = TOUCH_STASE::STATE_DRAG;
  follow(eventData.position);
}

void TJoyStick::ButtonUp(const eng::PointerEventData& eventData) {
  eng::logInfo("up");
  stateTouch = TOUCH_STASE::STATE_UP;
  timeRelease = 0;
  // Runs before the flick test because the lift point may be the farthest push.
  follow(eventData.position);
  is_not_hold = true;
  if (timePress < kFlickSeconds && DISTANCE > 0) {
    // The way of the farthest push, judged as a held knob would be.
    const glm::vec2 held = OUTPUT_POS;
    // Get4Way reads OUTPUT_POS, so the peak is lent to it and the real value restored. A peak of
    // (0, 16) at radius 32 reads 0.5 and gives UP even if the finger came back to the centre.
    OUTPUT_POS = peak_ / DISTANCE;
    flick = Get4Way();
    OUTPUT_POS = held;
  }
}

TJoyStick4Way TJoyStick::takeFlick() {
  const TJoyStick4Way w = flick;
  flick = TJoyStick4Way::NORMAL;
  return w;
}

void TJoyStick::update() {
  if (!IS_USING_TJOYSTICK) return;
  timePress += eng::time().deltaTime;
  if (stateTouch == TOUCH_STASE::STATE_UP) timeRelease += eng::time().deltaTime;
  if (is_not_hold) {
    // Per frame, not per second: the glide takes the same number of frames at any rate.
    D = D * TOCDO_QUAYVE;
    placeKnob();
    publish();
    // From full deflection on one axis, at 0.92 per frame, this takes 56 frames.
    if (std::fabs(OUTPUT_POS.get().x) < 0.01f && std::fabs(OUTPUT_POS.get().y) < 0.01f) IS_USING_TJOYSTICK = false;
  }
  publish();
}

bool TJoyStick::releaseGliding(float seconds) {
  return stateTouch == TOUCH_STASE::STATE_UP && IS_USING_TJOYSTICK && timeRelease < seconds;
}

// Only the larger axis is tested and ties go vertical: at a threshold of 0.2, (0.18, 0.9) is UP,
// while (0.18, 0.18) is NORMAL.
TJoyStick4Way TJoyStick::Get4Way() {
  float x = OUTPUT_POS.get().x, y = OUTPUT_POS.get().y, t = DIRECTTION_THREASHOLD_s;
  if (std::fabs(x) > std::fabs(y)) {
    if (std::fabs(x) < t) return TJoyStick4Way::NORMAL;
    return x > 0 ? TJoyStick4Way::RIGHT : TJoyStick4Way::LEFT;
  }
  if (std::fabs(y) < t) return TJoyStick4Way::NORMAL;
  return y > 0 ? TJoyStick4Way::UP : TJoyStick4Way::DOWN;
}

TJoyStick8Way TJoyStick::Get8Way() {
  float x = OUTPUT_POS.get().x, y = OUTPUT_POS.get().y, t = DIRECTTION_THREASHOLD_s;
  if (std::fabs(x) < t && std::fabs(y) < t) return TJoyStick8Way::NORMAL;
  // Single precision on purpose: these constants set the sector bounds.
  float a = std::atan2(y, x);
  // Straight right, a = 0, gives 4.51 and so 4, RIGHT. Straight left gives 8.51 for +pi and 0.51
  // for -pi; the modulo below brings both to 0, LEFT.
  float v = (a + 3.5429173f) / 0.7853982f;
  // NaN gets past the dead-zone test, and casting it to int would be undefined.
  if (!(v >= 0 && v < 16)) return TJoyStick8Way::NORMAL;  // NaN input: no direction
  return static_cast<TJoyStick8Way>(static_cast<int>(v) % 8);
}

// With no default label, compilers can warn when a new enumerator lacks a case; the last return
// covers values outside the enumeration.
const char* toString(TJoyStick4Way w) {
  switch (w) {
    case TJoyStick4Way::UP: return "UP";
    case TJoyStick4Way::RIGHT: return "RIGHT";
    case TJoyStick4Way::DOWN: return "DOWN";
    case TJoyStick4Way::LEFT: return "LEFT";
    case TJoyStick4Way::NORMAL: return "NORMAL";
  }
  return "?";
}

const char* toString(TJoyStick8Way w) {
  switch (w) {
    case TJoyStick8Way::LEFT: return "LEFT";
    case TJoyStick8Way::DOWN_LEFT: return "DOWN_LEFT";
    case TJoyStick8Way::DOWN: return "DOWN";
    case TJoyStick8Way::DOWN_RIGHT: return "DOWN_RIGHT";
    case TJoyStick8Way::RIGHT: return "RIGHT";
    case TJoyStick8Way::UP_RIGHT: return "UP_RIGHT";
    case TJoyStick8Way::UP: return "UP";
    case TJoyStick8Way::UP_LEFT: return "UP_LEFT";
    case TJoyStick8Way::NORMAL: return "NORMAL";
  }
  return "?";
}

const char* toString(TJoyStick::TOUCH_STASE s) {
  switch (s) {
    case TJoyStick::TOUCH_STASE::STATE_NONE: return "STATE_NONE";
    case TJoyStick::TOUCH_STASE::STATE_DOWN: return "STATE_DOWN";
    case TJoyStick::TOUCH_STASE::STATE_UP: return "STATE_UP";
    case TJoyStick::TOUCH_STASE::STATE_DRAG: return "STATE_DRAG";
  }
  return "?";
}

}  // namespace corridors
