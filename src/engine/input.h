#pragma once
// Touches and keys for the current frame. Platforms (and scripts) queue raw pointer and
// key events; beginFrame() turns them into this frame's touch list with phases.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0};       // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0};  // since the previous frame
};

enum class Key { W, A, S, D, Q, E, Up, Down, Left, Right, Space, Escape, U, Backspace, Return, Count };
const char* keyName(Key k);
bool keyFromName(const std::string& name, Key& out);

// A game controller's buttons, by their place on the pad (the south face button is A).
enum class PadButton { DPadUp, DPadDown, DPadLeft, DPadRight, A, B, X, Y, Start, LeftShoulder, RightShoulder, Count };
const char* padButtonName(PadButton b);
bool padButtonFromName(const std::string& name, PadButton& out);

class Input {
 public:
  // Raw events, applied at the next beginFrame in the order they came.
  void pointerDown(int id, glm::vec2 pos);
  void pointerMove(int id, glm::vec2 pos);
  void pointerUp(int id, glm::vec2 pos);
  void pointerCancel(int id);
  void keyDown(Key k);
  // A controller button went down; the left stick's position (x right, y down, -1..1).
  // The stick reads as the d-pad: entering a direction presses it for one frame.
  void padDown(PadButton b);
  void padStick(float x, float y);
  // Text the keyboard typed (UTF-8: a key, an IME's word, a paste), in the order it came.
  void typeText(const std::string& utf8);
  void clear();  // forget every touch and queued event (scene load keeps touches; tests use this)

  void beginFrame();

  // What the game reads. While blocked (a full-screen advert is up) the game sees no
  // touches and no keys; the UI still gets the raw touches, for the advert's own buttons.
  // Fingers the UI captured are left out of the game's list.
  int touchCount() const { return static_cast<int>(touches().size()); }
  const Touch& getTouch(int i) const { return touches().at(static_cast<std::size_t>(i)); }
  const std::vector<Touch>& touches() const { return blocked_ ? none_ : visible_; }
  bool getKeyDown(Key k) const { return !blocked_ && keysDown_[static_cast<int>(k)]; }
  const std::vector<Touch>& rawTouches() const { return touches_; }
  bool eventsQueued() const { return !queue_.empty(); }  // some wait for the next beginFrame
  void setBlocked(bool blocked) { blocked_ = blocked; }
  bool blocked() const { return blocked_; }

  // The UI keeps a finger that began on something of its own that owns the whole stroke
  // (an advert, a modal panel): the game never sees that finger, up to and including its end.
  void capture(int fingerId);
  bool captured(int fingerId) const;

  // This frame's typing, for the focused text field, in the order it came: the text, and
  // the editing keys as the control characters below (typeText leaves out those of its
  // own, so a pasted line break submits nothing). Empty while blocked.
  const std::string& typedText() const { return blocked_ ? noText_ : typed_; }
  static constexpr char kTypedBackspace = '\b', kTypedReturn = '\r', kTypedLeft = '\x02', kTypedRight = '\x06';
  // A text field has the keyboard: asked each frame it is focused (its update), so a field
  // hidden or destroyed lets go by itself. The frame's driver hands the last frame's ask to
  // the platform (a phone's keyboard shows; the area, in screen pixels, is where the field is).
  void requestTextInput(glm::vec2 areaMin, glm::vec2 areaSize) {
    textWanted_ = true;
    textAreaMin_ = areaMin;
    textAreaSize_ = areaSize;
  }
  bool textInputRequested() const { return textWanted_; }
  glm::vec2 textAreaMin() const { return textAreaMin_; }
  glm::vec2 textAreaSize() const { return textAreaSize_; }
  // While a field had the keyboard last frame, the letter keys and Space type and are not
  // game keys (the editing keys still go down).
  bool typing() const { return typing_; }

  // A key other than Escape (which a phone's back button also sends) went down during
  // this run: a keyboard is in use, whatever the platform expected.
  bool keyboardUsed() const { return keyboardUsed_; }

  // The app went away (the window lost focus or was hidden, the page went to the
  // background) or came back; platforms call it from their events, as often as they like.
  // Seen from the next frame: away() the whole time, wentAway() in the first frame only.
  // A visit away that is over before the next frame (no frames run while a page is
  // hidden) still counts.
  void setAway(bool away) {
    if (away && !awayQueued_) wentAwayQueued_ = true;
    awayQueued_ = away;
  }
  bool away() const { return away_; }
  bool wentAway() const { return wentAway_; }
  bool getPadDown(PadButton b) const { return !blocked_ && rawPadDown(b); }
  bool rawPadDown(PadButton b) const { return padDown_[static_cast<int>(b)]; }  // for the UI, as rawTouches
  // The latest input came from a controller (a touch or a key since then says no).
  bool padLastUsed() const { return padLastUsed_; }

 private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel, KeyDown, Pad, Stick, Text } kind;
    int id;
    glm::vec2 pos;
    Key key;
  };
  void refreshVisible();
  void applyStick(glm::vec2 v);

  std::vector<Event> queue_, later_;
  std::vector<std::string> texts_;  // the Text events' strings, in order
  std::string typed_, noText_;
  bool textWanted_ = false, typing_ = false;
  glm::vec2 textAreaMin_{0}, textAreaSize_{0};
  std::vector<glm::vec2> previous_;
  std::vector<int> changed_;
  std::vector<Touch> touches_;
  std::vector<Touch> visible_;  // touches_ without the captured fingers
  std::vector<int> captured_;
  std::vector<Touch> none_;
  bool blocked_ = false;
  bool keyboardUsed_ = false;
  bool awayQueued_ = false, wentAwayQueued_ = false, away_ = false, wentAway_ = false;
  bool keysDown_[static_cast<int>(Key::Count)] = {};
  bool padDown_[static_cast<int>(PadButton::Count)] = {};
  bool padLastUsed_ = false;
  int stickDirection_ = -1;  // the d-pad button the stick holds, or -1 when centred
};

}  // namespace eng
