#pragma once
// One line of the guide that depends on the input at hand: the keys are named only
// where a keyboard is in use (the desktop window, or once a key has been pressed);
// a touch screen gets the touch line.
#include <string>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "engine/ui/widgets.h"

namespace corridors {

class GuideText : public eng::ComponentT<GuideText> {
 public:
  eng::Ref<eng::UIText> line;
  std::string touchText;
  std::string keyboardText;
  std::string padText;  // while a game controller was the last input

  void refresh();  // the line for the input at hand
  // Every frame: a key pressed in the middle of a level switches the line at once.
  void update() override { refresh(); }
  void refs(eng::RefVisitor& v) { v("line", line); }
};

}  // namespace corridors
