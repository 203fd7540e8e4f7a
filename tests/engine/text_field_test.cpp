// The text field: a tap focuses it, the frame's typed text and editing keys edit it
// through its filter and length, Return submits, and it holds the keyboard only while
// focused and shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/bundled_font.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widgets.h"

namespace {

using namespace eng;

// Codes: digits, letters (upper case), hyphens.
char32_t codeFilter(char32_t c) {
  // Lower case is folded before the ranges are checked, so 'b' becomes 'b' - 'a' + 'A' = 'B' and
  // passes the upper-case test below.
  if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  // Zero tells the field to leave the character out: " a b!?c " loses its blanks and signs and
  // comes out as "ABC".
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' ? c : 0;
}

// Builds one field on a fresh engine for each test. Both callbacks only record: changes counts the
// onChanged calls, submitted keeps the text as it stood at each onSubmit.
class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    // 400 x 100 centred on the 720 x 1280 screen.
    field = buildTextField(canvas, "Field", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0}, 36);
    field->placeholder = "Code";
    field->onChanged = [this] { ++changes; };
    field->onSubmit = [this] { submitted.push_back(field->text()); };
    step();
  }
  void step() { Engine::get().step(1 / 60.0f); }
  // Press and release each get their own frame, so the field sees a whole tap and not both ends in
  // one step.
  void tap(glm::vec2 p) {
    input().pointerDown(0, p);
    step();
    input().pointerUp(0, p);
    step();
  }
  // The screen's centre, which is also the field's: it covers x 160..560 and y 590..690.
  void tapField() { tap({360, 640}); }
  TextField* field = nullptr;
  int changes = 0;
  std::vector<std::string> submitted;
};

TEST_F(TextFieldTest, EditsThroughFilterAndLength) {
  struct Step {
    const char* text;  // typed, or null for the key
    // Read only when text is null, so the Key::W next to typed text is a filler.
    Key key;
  };
  struct Case {
    const char* name;
    bool coded;
    std::size_t maxLength;
    std::vector<Step> steps;
    const char* text;
    std::size_t caret;
  };
  const Case cases[] = {
      {"typed text goes in", false, 64, {{"Ab c", Key::W}}, "Ab c", 4},
      {"two typings in order", false, 64, {{"AB", Key::W}, {"CD", Key::W}}, "ABCD", 4},
      {"backspace takes the last", false, 64, {{"ABC", Key::W}, {nullptr, Key::Backspace}}, "AB", 2},
      {"backspace on nothing", false, 64, {{nullptr, Key::Backspace}}, "", 0},
      {"left then type inserts", false, 64, {{"AC", Key::W}, {nullptr, Key::Left}, {"B", Key::W}}, "ABC", 2},
      {"left past the start stops",
       false,
       64,
       {{"AB", Key::W}, {nullptr, Key::Left}, {nullptr, Key::Left}, {nullptr, Key::Left}, {"X", Key::W}},
       "XAB",
       1},
      {"right past the end stops", false, 64, {{"AB", Key::W}, {nullptr, Key::Right}, {"C", Key::W}}, "ABC", 3},
      {"backspace inside", false, 64, {{"ABC", Key::W}, {nullptr, Key::Left}, {nullptr, Key::Backspace}}, "AC", 1},
      {"a pasted line break is dropped", false, 64, {{"AB\r\nCD\t", Key::W}}, "ABCD", 4},
      {"filter: lower case comes up", true, 64, {{"ab-12", Key::W}}, "AB-12", 5},
      {"filter: blanks and signs left out", true, 64, {{" a b!?c ", Key::W}}, "ABC", 3},
      {"max length cuts a paste", false, 5, {{"ABCDEFG", Key::W}}, "ABCDE", 5},
      {"max length holds further typing", false, 3, {{"ABC", Key::W}, {"D", Key::W}}, "ABC", 3},
      {"max length counts characters, not bytes",
       false,
       3,
       {{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", Key::W}},
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       3},
      {"backspace takes a whole character", false, 64, {{"a\xE2\x82\xAC", Key::W}, {nullptr, Key::Backspace}}, "a", 1},
      {"malformed bytes are dropped", false, 64, {{"A\xFF\xC3(B", Key::W}}, "A(B", 3},
  };
  // One field serves every case, so text, filter and length are all set anew. From the second case
  // on, the tap lands on a field that already has the focus and must leave it focused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText("");
    // An empty std::function stands for no filter. Spelling out its type lets the two arms of the
    // conditional agree.
    field->filter = c.coded ? codeFilter : std::function<char32_t(char32_t)>();
    field->maxLength = c.maxLength;
    tapField();
    ASSERT_TRUE(field->focused());
    for (const Step& s : c.steps) {
      if (s.text)
        input().typeText(s.text);
      else
        input().keyDown(s.key);
      // One frame per step, so "AB" and "CD" arrive in separate frames and the second has to
      // continue from the caret the first left.
      step();
    }
    EXPECT_EQ(field->text(), c.text);
    // The caret counts characters, not bytes: three two-byte letters make six bytes of text but a
    // caret of 3.
    EXPECT_EQ(field->caret(), c.caret);
  }
}

TEST_F(TextFieldTest, TypesOnlyWhileFocusedAndHoldsTheKeyboardMeanwhile) {
  input().typeText("AB");
  step();
  EXPECT_EQ(field->text(), "") << "not focused: typing goes nowhere";
  EXPECT_FALSE(input().textInputRequested());
  EXPECT_EQ(field->label->text, "Code") << "the placeholder shows";

  tapField();
  EXPECT_TRUE(field->focused());
  EXPECT_TRUE(input().textInputRequested());
  // The area handed to the keyboard is the field's own rectangle: 360 - 400 / 2 = 160 for the left
  // edge, 400 wide.
  EXPECT_NEAR(input().textAreaMin().x, 160.0f, 0.5f);
  EXPECT_NEAR(input().textAreaSize().x, 400.0f, 0.5f);
  EXPECT_TRUE(field->caretBar->activeSelf());
  input().typeText("W");
  input().keyDown(Key::W);  // a keyboard sends both
  step();
  EXPECT_EQ(field->text(), "W");
  EXPECT_FALSE(input().getKeyDown(Key::W)) << "a typed letter is no game key";
  // One edit, one call: neither the typing before the tap nor the focusing itself counted as a
  // change.
  EXPECT_EQ(changes, 1);

  // Keys and text of one frame in the order they came; a pasted line break submits nothing.
  input().typeText("A");
  // Traced from "W": A gives "WA", Backspace "W", then B gives "WB". Applying all text before the
  // keys would end in "WA" instead.
  input().keyDown(Key::Backspace);
  input().typeText("B\r\n");
  step();
  EXPECT_EQ(field->text(), "WB");
  EXPECT_TRUE(submitted.empty());
  input().keyDown(Key::Return);
  step();
  EXPECT_EQ(submitted, std::vector<std::string>{"WB"});

  // Well outside the field's 160..560 by 590..690.
  tap({50, 50});  // elsewhere: the field lets go
  EXPECT_FALSE(field->focused());
  EXPECT_FALSE(input().textInputRequested());
  input().keyDown(Key::W);
  step();
  EXPECT_TRUE(input().getKeyDown(Key::W)) << "keys are the game's again";

  // Focused again first, since the tap elsewhere dropped the focus and the checks after hiding
  // would otherwise prove nothing.
  tapField();
  field->gameObject()->setActive(false);  // a closed panel takes its keyboard along
  step();
  EXPECT_FALSE(field->focused());
  EXPECT_FALSE(input().textInputRequested());
}

TEST_F(TextFieldTest, LongTextScrollsToKeepTheCaretInSight) {
  corridors::installBundledFont();
  // Above the 200 letters typed, so the text stays whole and only the label is cut to the width.
  field->maxLength = 1000;
  tapField();
  // All letters are alike, so a stretch of equal length reads the same wherever it starts. That is
  // what lets the label at the start be compared with the one at the end.
  const std::string text(200, 'M');
  input().typeText(text);
  step();
  EXPECT_EQ(field->text(), text);
  const std::string shown = field->label->text;
  EXPECT_LT(shown.size(), text.size()) << "only what fits shows";
  EXPECT_FALSE(shown.empty());
  // A relative move far beyond the 200 characters, which must stop at 0. The label is checked
  // without a step, so it has to follow at once.
  field->moveCaret(-1000);
  EXPECT_EQ(field->caret(), 0u);
  EXPECT_EQ(field->label->text, shown) << "at the start, as many show from there";
}

}  // namespace
