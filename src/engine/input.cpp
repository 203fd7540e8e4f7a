#include "engine/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
const char* kKeyNames[] = {"W",    "A",     "S",     "D",      "Q", "E",         "Up",    "Down",
                           "Left", "Right", "Space", "Escape", "U", "Backspace", "Return"};
const char* kPadNames[] = {"DPadUp", "DPadDown", "DPadLeft",     "DPadRight",    "A", "B", "X",
                           "Y",      "Start",    "LeftShoulder", "RightShoulder"};
// The stick takes a direction past half way and lets go of it under a third, so a
// stick resting near the edge of the dead zone does not chatter.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.3f;

// Keys that type a character: text while a field has the keyboard.
bool typesCharacter(Key k) {
  return k == Key::W || k == Key::A || k == Key::S || k == Key::D || k == Key::Q || k == Key::E || k == Key::U ||
         k == Key::Space;
}
}  // namespace

const char* keyName(Key k) {
  int i = static_cast<int>(k);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kKeyNames[i] : "?";
}

// Exact, case-sensitive match; `out` is left untouched when the name is unknown.
bool keyFromName(const std::string& name, Key& out) {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

const char* padButtonName(PadButton b) {
  int i = static_cast<int>(b);
  return i >= 0 && i < static_cast<int>(PadButton::Count) ? kPadNames[i] : "?";
}

bool padButtonFromName(const std::string& name, PadButton& out) {
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
    if (name == kPadNames[i]) {
      out = static_cast<PadButton>(i);
      return true;
    }
  return false;
}

void Input::padDown(PadButton b) {
  if (static_cast<int>(b) < 0 || b >= PadButton::Count) return;
  queue_.push_back({Event::Pad, static_cast<int>(b), {}, Key::W});
}

void Input::padStick(float x, float y) { queue_.push_back({Event::Stick, 0, {x, y}, Key::W}); }

// A reading that is not a number or lies outside the stick's range is a faulty device
// or driver: it moves nothing and leaves the stick's state as it was.
void Input::applyStick(glm::vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > 1.001f || std::fabs(v.y) > 1.001f) return;
  const float ax = std::fabs(v.x), ay = std::fabs(v.y);
  if (std::max(ax, ay) < kStickRelease) {
    stickDirection_ = -1;
    return;
  }
  if (std::max(ax, ay) < kStickPress) return;  // between the two: keep what it holds
  const PadButton dir = ax > ay ? (v.x > 0 ? PadButton::DPadRight : PadButton::DPadLeft)
                                : (v.y > 0 ? PadButton::DPadDown : PadButton::DPadUp);
  if (static_cast<int>(dir) == stickDirection_) return;
  stickDirection_ = static_cast<int>(dir);
  padDown_[stickDirection_] = true;
  padLastUsed_ = true;
}

void Input::typeText(const std::string& utf8) {
  std::string text;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
  if (text.empty()) return;
  queue_.push_back({Event::Text, static_cast<int>(texts_.size()), {}, Key::W});
  texts_.push_back(std::move(text));
}

// Key::W only fills the unused key field; beginFrame() reads the key of KeyDown events alone.
void Input::pointerDown(int id, glm::vec2 pos) { queue_.push_back({Event::Down, id, pos, Key::W}); }
void Input::pointerMove(int id, glm::vec2 pos) { queue_.push_back({Event::Move, id, pos, Key::W}); }
void Input::pointerUp(int id, glm::vec2 pos) { queue_.push_back({Event::Up, id, pos, Key::W}); }
void Input::pointerCancel(int id) { queue_.push_back({Event::Cancel, id, {}, Key::W}); }
void Input::keyDown(Key k) { queue_.push_back({Event::KeyDown, 0, {}, k}); }

void Input::capture(int fingerId) {
  if (captured(fingerId)) return;
  captured_.push_back(fingerId);
  // Rebuilt at once, so the finger disappears from the game's list in the middle of a frame too.
  refreshVisible();
}

bool Input::captured(int fingerId) const {
  return std::find(captured_.begin(), captured_.end(), fingerId) != captured_.end();
}

void Input::refreshVisible() {
  visible_.clear();
  for (const Touch& t : touches_)
    if (!captured(t.fingerId)) visible_.push_back(t);
}

void Input::clear() {
  queue_.clear();
  texts_.clear();
  typed_.clear();
  touches_.clear();
  visible_.clear();
  captured_.clear();
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::fill(std::begin(padDown_), std::end(padDown_), false);
  stickDirection_ = -1;
}

// A finger that goes down and up within one frame still shows Began in this frame and
// Ended in the next: events after a touch's first change this frame wait a frame.
void Input::beginFrame() {
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  typed_.clear();
  typing_ = textWanted_;
  textWanted_ = false;
  wentAway_ = wentAwayQueued_;
  wentAwayQueued_ = false;
  away_ = awayQueued_;
  std::fill(std::begin(padDown_), std::end(padDown_), false);
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
      touches_.end());
  // A capture ends with its finger's touch.
  captured_.erase(std::remove_if(captured_.begin(), captured_.end(),
                                 [&](int id) {
                                   return std::none_of(touches_.begin(), touches_.end(),
                                                       [id](const Touch& t) { return t.fingerId == id; });
                                 }),
                  captured_.end());
  // Scratch lists kept from frame to frame, so a steady frame allocates nothing.
  std::vector<glm::vec2>& previous = previous_;
  previous.clear();
  for (auto& t : touches_) {
    previous.push_back(t.position);
    t.phase = TouchPhase::Stationary;
  }
  std::vector<int>& changed = changed_;  // ids whose phase was set by a begin/end this frame
  changed.clear();
  std::vector<Event>& later = later_;
  later.clear();
  auto find = [&](int id) -> Touch* {
    for (auto& t : touches_)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  auto busy = [&](int id) { return std::find(changed.begin(), changed.end(), id) != changed.end(); };
  for (const Event& e : queue_) {
    if (e.kind == Event::Text) {
      // A phone's on-screen keyboard types too: no sign that a keyboard is in use.
      typed_ += texts_[static_cast<std::size_t>(e.id)];
      continue;
    }
    if (e.kind == Event::KeyDown) {
      if (typing_ && typesCharacter(e.key)) continue;
      switch (e.key) {
        case Key::Backspace: typed_ += kTypedBackspace; break;
        case Key::Return: typed_ += kTypedReturn; break;
        case Key::Left: typed_ += kTypedLeft; break;
        case Key::Right: typed_ += kTypedRight; break;
        default: break;
      }
      keysDown_[static_cast<int>(e.key)] = true;
      if (e.key != Key::Escape) keyboardUsed_ = true;
      padLastUsed_ = false;
      continue;
    }
    if (e.kind == Event::Pad) {
      padDown_[e.id] = true;
      padLastUsed_ = true;
      continue;
    }
    if (e.kind == Event::Stick) {
      applyStick(e.pos);
      continue;
    }
    if (e.kind == Event::Down) padLastUsed_ = false;
    bool deferred = std::any_of(later.begin(), later.end(), [&](const Event& l) {
      return l.kind != Event::KeyDown && l.kind != Event::Pad && l.kind != Event::Stick && l.kind != Event::Text &&
             l.id == e.id;
    });
    if (deferred) {
      later.push_back(e);
      continue;
    }
    Touch* t = find(e.id);
    switch (e.kind) {
      case Event::Down:
        if (t) {  // a down for a finger already down: treat as a move
          t->position = e.pos;
          if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        } else {
          touches_.push_back({e.id, TouchPhase::Began, e.pos, {0, 0}});
          previous.push_back(e.pos);
          changed.push_back(e.id);
        }
        break;
      case Event::Move:
        if (t) {
          t->position = e.pos;
          if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        }
        break;
      case Event::Up:
      case Event::Cancel:
        if (!t) break;
        if (busy(e.id) && t->phase == TouchPhase::Began) {
          later.push_back(e);
          break;
        }
        if (e.kind == Event::Up) t->position = e.pos;
        t->phase = e.kind == Event::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        changed.push_back(e.id);
        break;
      case Event::KeyDown:
      case Event::Pad:
      case Event::Stick:
      case Event::Text: break;
    }
  }
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    t.deltaPosition = t.phase == TouchPhase::Began ? glm::vec2(0) : t.position - previous[i];
    if (t.phase == TouchPhase::Moved && t.deltaPosition == glm::vec2(0)) t.phase = TouchPhase::Stationary;
  }
  queue_.swap(later);
  later.clear();
  if (queue_.empty()) texts_.clear();  // only touches wait a frame, never text
  refreshVisible();
}

}  // namespace eng
