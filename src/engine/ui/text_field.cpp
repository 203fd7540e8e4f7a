/*
 * Edits a line of text as code points and shows it through a label and a caret bar. While focused,
 * update splits the frame's typed bytes at the editing keys and hands the pieces to insert,
 * backspace and moveCaret; these edit text_ and caret_, and refresh then rebuilds the UTF-8 copy,
 * the visible part and the bar. The focus is one reference held by the UI system, so focusing a
 * field takes it from another. Handlers run after the frame's edits, because they may destroy the
 * field.
 */
#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Malformed bytes are dropped: typed text comes from outside (a paste, an IME).
std::vector<std::uint32_t> decode(const std::string& s) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) {
      out.push_back(c);
      continue;
    }
    const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) continue;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. C3
    // A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 0; k < extra && ok; ++k) {
      // The offending byte is not consumed, so the outer loop reads it again as a possible first
      // byte.
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    if (ok && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) out.push_back(cp);
  }
  return out;
}

std::string encode(const std::vector<std::uint32_t>& s, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < s.size(); ++i) {
    const std::uint32_t c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// An object is inside itself and null is inside nothing, so a touch that hits no object also ends
// the focus.
bool inside(GameObject* o, GameObject* root) {
  for (GameObject* g = o; g; g = g->parent())
    if (g == root) return true;
  return false;
}

}  // namespace

void TextField::setText(const std::string& utf8) {
  text_.clear();
  caret_ = 0;
  insert(utf8);
}

bool TextField::insert(const std::string& utf8) {
  std::vector<std::uint32_t> in;
  for (std::uint32_t c : decode(utf8)) {
    // Only accepted characters count: with 62 of 64 used, a paste of five letters puts in two and
    // drops the rest.
    if (text_.size() + in.size() >= maxLength) break;
    if (c < 0x20 || c == 0x7F) continue;  // line breaks and tabs of a paste
    if (filter) c = filter(static_cast<char32_t>(c));
    if (c != 0) in.push_back(c);
  }
  // The refresh is needed even so: setText("") has already cleared text_ and the label must
  // follow.
  if (in.empty()) {
    refresh();
    return false;
  }
  const std::size_t at = std::min(caret_, text_.size());
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(at), in.begin(), in.end());
  caret_ = at + in.size();
  refresh();
  return true;
}

bool TextField::backspace() {
  if (caret_ == 0 || text_.empty()) return false;
  caret_ = std::min(caret_, text_.size());
  text_.erase(text_.begin() + static_cast<std::ptrdiff_t>(caret_ - 1));
  --caret_;
  refresh();
  return true;
}

void TextField::moveCaret(int by) {
  // Signed arithmetic, so a step left from 0 gives -1 and clamps to 0 instead of wrapping round.
  const long long at = static_cast<long long>(caret_) + by;
  caret_ = static_cast<std::size_t>(std::clamp<long long>(at, 0, static_cast<long long>(text_.size())));
  refresh();
}

bool TextField::focused() const {
  GameObject* o = gameObject();
  return o && enabled && o->activeInHierarchy() && Engine::get().ui().textFocus.get() == o;
}

void TextField::focus() {
  Engine::get().ui().textFocus = Ref<GameObject>(gameObject());
  caret_ = text_.size();
  refresh();
}

void TextField::blur() {
  // Cleared only if it is this field's, so a late blur cannot take the focus from another field.
  if (Engine::get().ui().textFocus.get() == gameObject()) Engine::get().ui().textFocus = Ref<GameObject>();
  refresh();
}

void TextField::changed() {
  if (!onChanged) return;
  auto handler = onChanged;  // the handler may destroy the field
  handler();
}

void TextField::update() {
  if (!focused()) {
    // Another field's focus() replaces the shared reference without telling this one, so the bar
    // is hidden here.
    if (GameObject* c = caretBar.get(); c && c->activeSelf()) c->setActive(false);
    return;
  }
  Input& in = Engine::get().input();
  // A touch that begins elsewhere takes the focus away, as on a phone.
  for (const Touch& t : in.rawTouches())
    if (t.phase == TouchPhase::Began && !inside(Engine::get().ui().hitTest(t.position), gameObject())) {
      blur();
      return;
    }
  // In the order typed: "A", Backspace, "B" leaves "B".
  const std::string& typed = in.typedText();
  bool edited = false, submit = false;
  std::size_t run = 0;  // the start of the text not yet put in
  // Puts in the pending text up to a key, then skips the key's own byte. For "ab", Backspace, "c":
  // flush(2) inserts "ab", the key leaves "a", and flush(4) inserts "c", giving "ac".
  auto flush = [&](std::size_t end) {
    if (end > run) edited = insert(typed.substr(run, end - run)) || edited;
    run = end + 1;
  };
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c != Input::kTypedBackspace && c != Input::kTypedReturn && c != Input::kTypedLeft && c != Input::kTypedRight)
      continue;
    flush(i);
    // The call stands left of ||, or an earlier edit would short-circuit it and the key would be
    // lost.
    if (c == Input::kTypedBackspace) edited = backspace() || edited;
    if (c == Input::kTypedLeft) moveCaret(-1);
    if (c == Input::kTypedRight) moveCaret(1);
    // Only noted here: text typed after Return in the same frame still goes in before onSubmit,
    // which runs once however many Returns came.
    if (c == Input::kTypedReturn) submit = true;
  }
  flush(typed.size());
  Ref<TextField> self(this);
  if (edited) changed();
  // onChanged may have destroyed the field or moved the focus; then neither the keyboard request
  // nor onSubmit follows.
  if (!self.get() || !focused()) return;
  if (auto* rt = gameObject()->getComponent<RectTransform>()) {
    const Rect r = rt->screenRect();
    in.requestTextInput(r.min, r.size);
  }
  if (submit && onSubmit) {
    auto handler = onSubmit;
    handler();
  }
}

void TextField::refresh() {
  utf8_ = encode(text_, 0, text_.size());
  caret_ = std::min(caret_, text_.size());
  UIText* l = label.get();
  if (!l) return;
  const bool hasFocus = focused();
  if (text_.empty()) {
    l->text = hasFocus ? "" : placeholder;
    l->color = placeholderColor;
    shownFrom_ = 0;
  } else {
    l->color = textColor;
    Font* font = Engine::get().defaultFont();
    auto* lrt = l->gameObject()->getComponent<RectTransform>();
    // sizeDelta.x is the real width only while the label is anchored at a point, as buildTextField
    // does. Without a rect, room is 0 and the text is neither scrolled nor cut.
    const float room = lrt ? lrt->sizeDelta.x : 0.0f;
    auto width = [&](std::size_t from, std::size_t to) {
      return font ? font->measure(encode(text_, from, to), l->fontSize) : 0.0f;
    };
    // The caret stays in sight: a long text scrolls, showing what fits around it.
    shownFrom_ = std::min(shownFrom_, caret_);
    // The start moves right until the text up to the caret fits, then back left while everything
    // to the end fits. With room for 10 equal characters and the caret after the 12th, it is 2; a
    // Backspace brings it to 1.
    if (room > 0) {
      while (shownFrom_ < caret_ && width(shownFrom_, caret_) > room) ++shownFrom_;
      while (shownFrom_ > 0 && width(shownFrom_ - 1, text_.size()) <= room) --shownFrom_;
    }
    // The tail is cut to fit, but never before the caret.
    std::size_t end = text_.size();
    if (room > 0)
      while (end > caret_ && width(shownFrom_, end) > room) --end;
    l->text = encode(text_, shownFrom_, end);
  }
  if (GameObject* c = caretBar.get()) {
    c->setActive(hasFocus);
    Font* font = Engine::get().defaultFont();
    const float x = font && caret_ > shownFrom_ ? font->measure(encode(text_, shownFrom_, caret_), l->fontSize) : 0.0f;
    // x is the width of the shown text before the caret. The bar built below is 4 wide with its
    // pivot in the middle, so adding 2 puts its left edge at x.
    if (auto* crt = c->getComponent<RectTransform>()) crt->anchorPoint({0, 0.5f}).at({x + 2.0f, 0});
  }
}

void TextField::onDestroy() {
  if (Engine::get().ui().textFocus.get() == gameObject()) Engine::get().ui().textFocus = Ref<GameObject>();
}

void TextField::remapReferences(const CloneMap& m) {
  m.remap(label);
  m.remap(caretBar);
}

TextField* buildTextField(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                          glm::vec2 size, glm::vec2 position, float fontSize) {
  GameObject* o = placeChild(parent, name, anchor, pivot, size, position);
  addImage(o, nullptr, glm::vec4(0.137f, 0.149f, 0.227f, 1.0f));  // the rim, #23263A
  // 6 units smaller and centred, which leaves 3 units of the dark image as a rim on each side.
  GameObject* face = placeChild(o, "Face", {0.5f, 0.5f}, {0.5f, 0.5f}, size - glm::vec2(6.0f), {0, 0});
  addImage(face, nullptr, glm::vec4(1))->raycastTarget = false;
  const float margin = 20.0f;
  // The margin comes off both sides, and refresh takes this width as its room: a 400 wide field
  // shows 360 units of text.
  GameObject* l = placeChild(o, "Text", {0, 0.5f}, {0, 0.5f}, {size.x - 2 * margin, size.y}, {margin, 0});
  auto* f = o->addComponent<TextField>();
  f->label = Ref<UIText>(addText(l, "", fontSize, f->textColor, TextAlign::Left));
  GameObject* bar = placeChild(l, "Caret", {0, 0.5f}, {0.5f, 0.5f}, {4.0f, fontSize * 1.2f}, {0, 0});
  addImage(bar, nullptr, f->textColor)->raycastTarget = false;
  bar->setActive(false);
  f->caretBar = Ref<GameObject>(bar);
  auto* b = o->addComponent<Button>();
  b->pressedScale = 1.0f;
  // The click handler holds a Ref, not the pointer, so a click after the component is gone does
  // nothing.
  Ref<TextField> self(f);
  b->onClick = [self] {
    if (TextField* t = self.get()) t->focus();
  };
  return f;
}

}  // namespace eng
