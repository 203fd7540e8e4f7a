#pragma once
// Which button a controller or the keyboard would press: one focused button, moved from
// button to button by direction and pressed without a pointer. Only a button a tap on
// its centre would reach takes the focus (nothing under a dialog or a backdrop).
#include <vector>

#include <glm/glm.hpp>

#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class GameObject;
class Input;

class UiFocus {
 public:
  // Run in the frame's UI step, after the pointers: a touch hides the focus; the d-pad
  // moves it (unless the game takes directions and no dialog shows); A presses it.
  void process(Input& input);

  // Moves the focus to the nearest shown button in that direction (screen axes, y up);
  // with nothing focused, to the first button from the top. False when none is there.
  bool move(glm::vec2 direction);
  // Clicks the focused button; false when none is focused, shown and interactable.
  bool press();
  GameObject* focused() const;
  // The focus ring shows (a key or the pad moved the focus since the last touch).
  bool visible() const { return visible_ && focused(); }
  void clear();

  // A modal dialog (an object with a PointerCapture) shows.
  bool modalShown() const;
  // The game reads the d-pad as moves (a player in a maze): then only a dialog's buttons
  // are walked with it.
  bool gameTakesDirections = false;

  // Buttons the focus may land on, with their screen rectangles, in draw order.
  struct Candidate {
    GameObject* object;
    Rect rect;
  };
  std::vector<Candidate> candidates() const;

 private:
  Ref<GameObject> focused_;
  bool visible_ = false;
};

}  // namespace eng
