#include "engine/input.h"

#include <algorithm>

namespace eng {

namespace {
const char* kKeyNames[] = {"W",    "A",    "S",     "D",     "Q",      "E", "Up",
                           "Down", "Left", "Right", "Space", "Escape", "U", "Backspace"};
}

const char* keyName(Key k) {
  int i = static_cast<int>(k);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kKeyNames[i] : "?";
}

bool keyFromName(const std::string& name, Key& out) {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

void Input::pointerDown(int id, glm::vec2 pos) { queue_.push_back({Event::Down, id, pos, Key::W}); }
void Input::pointerMove(int id, glm::vec2 pos) { queue_.push_back({Event::Move, id, pos, Key::W}); }
void Input::pointerUp(int id, glm::vec2 pos) { queue_.push_back({Event::Up, id, pos, Key::W}); }
void Input::pointerCancel(int id) { queue_.push_back({Event::Cancel, id, {}, Key::W}); }
void Input::keyDown(Key k) { queue_.push_back({Event::KeyDown, 0, {}, k}); }

void Input::capture(int fingerId) {
  if (captured(fingerId)) return;
  captured_.push_back(fingerId);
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
  touches_.clear();
  visible_.clear();
  captured_.clear();
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
}

bool Input::anyKeyDown() const {
  if (blocked_) return false;
  return std::any_of(std::begin(keysDown_), std::end(keysDown_), [](bool b) { return b; });
}

// A finger that goes down and up within one frame still shows Began in this frame and
// Ended in the next: events after a touch's first change this frame wait a frame.
void Input::beginFrame() {
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  wentAway_ = wentAwayQueued_;
  wentAwayQueued_ = false;
  away_ = awayQueued_;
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
    if (e.kind == Event::KeyDown) {
      keysDown_[static_cast<int>(e.key)] = true;
      if (e.key != Key::Escape) keyboardUsed_ = true;
      continue;
    }
    bool deferred = std::any_of(later.begin(), later.end(),
                                [&](const Event& l) { return l.kind != Event::KeyDown && l.id == e.id; });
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
      case Event::KeyDown: break;
    }
  }
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    t.deltaPosition = t.phase == TouchPhase::Began ? glm::vec2(0) : t.position - previous[i];
    if (t.phase == TouchPhase::Moved && t.deltaPosition == glm::vec2(0)) t.phase = TouchPhase::Stationary;
  }
  queue_.swap(later);
  later.clear();
  refreshVisible();
}

}  // namespace eng
