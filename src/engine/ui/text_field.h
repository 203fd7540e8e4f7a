#pragma once
// A one-line text field: a tap (or the focus ring's press) focuses it, and while focused
// it takes the frame's typed text and editing keys (Backspace, Return, Left, Right) and
// asks the platform for the keyboard. Characters go through an optional filter and a
// maximum length; the label shows the text, or the placeholder while it is empty, and a
// bar marks the caret. The object's Button (set up by buildTextField) makes it a tap
// target and a stop of the focus ring.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace eng {

class GameObject;

class TextField : public ComponentT<TextField> {
 public:
  std::string placeholder;
  std::size_t maxLength = 64;  // characters, not bytes
  // What a typed character becomes (upper case, say), or 0 to leave it out. Unset: any
  // character from the space up goes in as it is.
  std::function<char32_t(char32_t)> filter;
  std::function<void()> onChanged;  // after an edit by the player (not by setText)
  std::function<void()> onSubmit;   // Return
  Ref<UIText> label;
  Ref<GameObject> caretBar;                                  // moved to the caret; shown while focused
  glm::vec4 textColor{0.137f, 0.149f, 0.227f, 1.0f};         // #23263A
  glm::vec4 placeholderColor{0.420f, 0.439f, 0.522f, 1.0f};  // #6B7085, 4.9 : 1 on white

  const std::string& text() const { return utf8_; }
  std::size_t length() const { return text_.size(); }
  std::size_t caret() const { return caret_; }  // characters before it
  // Through the filter and the length; the caret goes to the end. Calls no handler.
  void setText(const std::string& utf8);
  // At the caret, through the filter and the length: true when anything went in.
  bool insert(const std::string& utf8);
  bool backspace();
  void moveCaret(int by);

  bool focused() const;
  void focus();
  void blur();

  // start: before the first update; shows the placeholder or the text.
  void start() override { refresh(); }
  // update: every frame while shown; when focused, this frame's typing and the keyboard's ask.
  void update() override;
  void onDestroy() override;
  void remapReferences(const CloneMap& m) override;

 private:
  void changed();
  void refresh();
  std::vector<std::uint32_t> text_;  // code points: editing by character
  std::string utf8_;
  std::size_t caret_ = 0;
  std::size_t shownFrom_ = 0;  // the first character shown when the text is wider than the field
};

// A field of `size` (canvas units) in `parent`: a white box with a dark rim, the text
// `fontSize` high, left aligned with a margin. Named `name`; its Button focuses it.
TextField* buildTextField(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                          glm::vec2 size, glm::vec2 position, float fontSize);

}  // namespace eng
