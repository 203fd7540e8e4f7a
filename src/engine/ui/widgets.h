#pragma once
// UI widgets: images, texts, buttons and pointer areas.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/render/texture.h"

namespace eng {

class UIImage : public ComponentT<UIImage> {
 public:
  UIImage() { role_ = ComponentRole::Image; }
  std::shared_ptr<Sprite> sprite;  // none: a plain rectangle
  glm::vec4 color{1};
  bool sliced = false;  // draw the sprite's borders unscaled (9-slice)
  bool preserveAspect = false;
  bool raycastTarget = true;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class UIText : public ComponentT<UIText> {
 public:
  UIText() { role_ = ComponentRole::Text; }
  std::string text;
  float fontSize = 28.0f;                         // canvas units
  glm::vec4 color{0.137f, 0.149f, 0.227f, 1.0f};  // #23263A
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool raycastTarget = false;
};

class Button : public ComponentT<Button> {
 public:
  Button() { role_ = ComponentRole::Button; }
  bool interactable = true;
  std::function<void()> onClick;
  glm::vec4 normalTint{1};
  glm::vec4 pressedTint{0.88f, 0.88f, 0.88f, 1.0f};
  glm::vec4 disabledTint{1};
  float pressedScale = 0.95f;  // buttons dip slightly while held

  bool pressed() const { return pressed_; }
  void setPressed(bool p) { pressed_ = p; }
  glm::vec4 tint() const { return !interactable ? disabledTint : pressed_ ? pressedTint : normalTint; }

 private:
  bool pressed_ = false;
};

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0};  // screen pixels, origin bottom-left
  glm::vec2 delta{0};
};

class PointerArea : public ComponentT<PointerArea> {
 public:
  PointerArea() { role_ = ComponentRole::PointerArea; }
  std::function<void(const PointerEventData&)> onDown, onDrag, onUp;
};

// A finger that goes down on this object or below it belongs to the UI to its end: the
// game's touch list never shows it (a dialog's strokes are not swipes in the maze).
class PointerCapture : public ComponentT<PointerCapture> {
 public:
  PointerCapture() { role_ = ComponentRole::PointerCapture; }
};

// Draws this object and its children at `alpha` times their own opacity; at 0 they are
// not drawn at all and take no pointer events, while staying active.
class UIGroup : public ComponentT<UIGroup> {
 public:
  UIGroup() { role_ = ComponentRole::Group; }
  float alpha = 1.0f;
};

}  // namespace eng
