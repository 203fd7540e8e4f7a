// UI layout, topmost-first hit testing and the click rule.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/render_frame.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace {

using namespace eng;

// Each test starts with a reset engine and an empty canvas. Positions are offsets from the
// parent's centre with y upwards, so on the 720 x 1280 screen {0, 200} lands at (360, 840).
class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
  }
  // The click handler keeps the pointer it is given, so the counter must outlive every step that
  // could click the button. Without a parent the button goes directly under the canvas, above the
  // siblings made before it.
  GameObject* button(const std::string& name, glm::vec2 pos, glm::vec2 size, int* clicks,
                     GameObject* parent = nullptr) {
    GameObject* o = (parent ? parent : canvas)->createChild(name);
    o->addComponent<RectTransform>()->size(size).at(pos);
    o->addComponent<UIImage>();
    o->addComponent<Button>()->onClick = [clicks] { ++*clicks; };
    return o;
  }
  // Steps once after the press and once after the release, so the UI handles them in separate
  // frames. Different points make a press that slides off.
  void tap(glm::vec2 down, glm::vec2 up) {
    input().pointerDown(0, down);
    Engine::get().step(1 / 60.0f);
    input().pointerUp(0, up);
    Engine::get().step(1 / 60.0f);
  }
  GameObject* canvas = nullptr;
};

TEST_F(Ui, LayoutScalesTheReferenceCanvasToTheScreen) {
  // The cast is unchecked and relies on the reset engine using the recording services, whose
  // screen size can be set.
  auto& s = static_cast<RecordingServices&>(services());
  s.size = {360, 640};  // half the reference
  GameObject* o = canvas->createChild("corner");
  o->addComponent<RectTransform>()->anchorPoint({1, 1}).pivotAt({1, 1}).size({100, 50}).at({-32, -32});
  Rect r = o->getComponent<RectTransform>()->screenRect();
  // The right edge stays 32 units inside the canvas and the pivot puts the width to its left: 720
  // - 32 - 100 = 588, which is 294 pixels at half scale. Vertically, 1280 - 32 - 50 = 1198 gives
  // 599.
  EXPECT_FLOAT_EQ(r.min.x, (720 - 32 - 100) * 0.5f);
  EXPECT_FLOAT_EQ(r.min.y, (1280 - 32 - 50) * 0.5f);
  EXPECT_FLOAT_EQ(r.size.x, 50);
  s.size = {1280, 720};  // landscape: the canvas widens, the scale follows the height
  EXPECT_FLOAT_EQ(canvas->getComponent<Canvas>()->scale(), 720.0f / 1280.0f);
}

TEST_F(Ui, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  button("A", {-200, 0}, {100, 100}, &a);
  button("B", {200, 0}, {100, 100}, &b);
  // A is centred at 360 - 200 = 160 and B at 560, each reaching 50 to either side, so x = 360 hits
  // neither.
  tap({160, 640}, {160, 640});
  EXPECT_EQ(a, 1);
  tap({160, 640}, {560, 640});  // slid off onto B
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  tap({360, 640}, {360, 640});  // between them
  EXPECT_EQ(a + b, 1);
}

TEST_F(Ui, TopmostWinsAndHiddenOrLockedButtonsDoNotClick) {
  int under = 0, over = 0;
  GameObject* u = button("Under", {0, 0}, {300, 300}, &under);
  GameObject* o = button("Over", {0, 0}, {100, 100}, &over);
  // The point lies inside both buttons; the later sibling is on top and takes the click alone.
  tap({360, 640}, {360, 640});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  o->setActive(false);
  tap({360, 640}, {360, 640});
  EXPECT_EQ(under, 1);
  // With Over hidden and Under locked, the same tap must reach no handler, so the count stays at
  // 1.
  u->getComponent<Button>()->interactable = false;
  tap({360, 640}, {360, 640});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(world().find("Under"), u);
}

TEST_F(Ui, PointerAreaGetsDownDragUp) {
  GameObject* area = canvas->createChild("Area");
  area->addComponent<RectTransform>()->size({200, 200});
  area->addComponent<UIImage>();
  std::vector<std::string> ev;
  auto* pa = area->addComponent<PointerArea>();
  pa->onDown = [&](const PointerEventData& e) { ev.push_back("down " + std::to_string(int(e.position.x))); };
  pa->onDrag = [&](const PointerEventData& e) { ev.push_back("drag " + std::to_string(int(e.position.x))); };
  pa->onUp = [&](const PointerEventData& e) { ev.push_back("up " + std::to_string(int(e.position.x))); };
  input().pointerDown(3, {360, 640});
  Engine::get().step(1 / 60.0f);
  // The area ends at x = 460, so 600 and 610 arrive only because the press ties the finger to it.
  input().pointerMove(3, {600, 640});  // drags continue outside the area
  Engine::get().step(1 / 60.0f);
  input().pointerUp(3, {610, 640});
  Engine::get().step(1 / 60.0f);
  EXPECT_EQ(ev, (std::vector<std::string>{"down 360", "drag 600", "up 610"}));
}

// A stroke begun on a capturing panel, or while a full-screen overlay blocks the game,
// stays the UI's to its end; one begun on an ordinary button is the game's too.
TEST_F(Ui, StrokesBegunOnACapturingPanelOrUnderABlockStayTheUis) {
  int ok = 0, plain = 0;
  // The dialog covers x 210..510 and y 690..990, with Ok in its middle at 310..410 and 790..890.
  // The point (300, 760) therefore hits the panel but not the button.
  GameObject* dialog = canvas->createChild("Dialog");
  dialog->addComponent<RectTransform>()->size({300, 300}).at({0, 200});
  dialog->addComponent<UIImage>();
  dialog->addComponent<PointerCapture>();
  GameObject* okButton = button("Ok", {0, 0}, {100, 100}, &ok, dialog);
  button("Plain", {0, -300}, {100, 100}, &plain);
  auto gameSees = [] { return input().touchCount(); };
  struct Case {
    const char* what;
    glm::vec2 at;
    bool block;
    int gameTouches;
  } cases[] = {
      {"a button of the dialog", {360, 840}, false, 0}, {"the dialog around it", {300, 760}, false, 0},
      {"an ordinary button", {360, 340}, false, 1},     {"empty screen", {100, 100}, false, 1},
      {"anything while blocked", {100, 100}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input().setBlocked(c.block);
    // The block is set before the press, because who owns a stroke is settled when it begins.
    input().pointerDown(2, c.at);
    Engine::get().step(1 / 60.0f);
    EXPECT_EQ(gameSees(), c.gameTouches);
    input().setBlocked(false);  // the block may go before the finger lifts: its end stays hidden
    // Moving 300 down takes the finger off whichever button it pressed, from 840 to 540 or from
    // 340 to 40, so none of these strokes may count as a click.
    input().pointerMove(2, c.at + glm::vec2(0, -300));
    Engine::get().step(1 / 60.0f);
    input().pointerUp(2, c.at + glm::vec2(0, -300));
    Engine::get().step(1 / 60.0f);
    // The ended touch is still listed in this frame, so a stroke the game owns counts 1 here too.
    EXPECT_EQ(gameSees(), c.gameTouches) << "the end";
    // One more frame drops the ended touch, so the next case can use finger 2 with an empty list.
    Engine::get().step(1 / 60.0f);
  }
  EXPECT_EQ(ok + plain, 0);
  tap({360, 840}, {360, 840});
  EXPECT_EQ(ok, 1) << "the dialog's own buttons still click";
  EXPECT_TRUE(okButton->activeSelf());
}

TEST_F(Ui, GroupsFadeTheirObjectsAndAtZeroNeitherDrawNorTakeTouches) {
  int clicks = 0;
  GameObject* panel = canvas->createChild("Panel");
  panel->addComponent<RectTransform>()->size({400, 400});
  auto* group = panel->addComponent<UIGroup>();
  GameObject* b = button("B", {0, 0}, {100, 100}, &clicks, panel);
  b->getComponent<UIImage>()->color = glm::vec4(1, 1, 1, 0.8f);
  // Gathers a frame's UI directly and returns the highest vertex alpha. The start value of -1
  // tells nothing drawn apart from something drawn with alpha 0.
  auto drawnAlpha = [] {
    RenderFrame out;
    Engine::get().ui().gather(world(), {720, 1280}, out);
    float a = -1;
    for (auto& batch : out.ui)
      for (auto& v : batch.vertices) a = std::max(a, v.color.a);
    return a;
  };
  EXPECT_FLOAT_EQ(drawnAlpha(), 0.8f);
  group->alpha = 0.5f;
  // The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(drawnAlpha(), 0.4f);
  group->alpha = 0;
  EXPECT_FLOAT_EQ(drawnAlpha(), -1) << "nothing drawn";
  EXPECT_EQ(Engine::get().ui().hitTest({360, 640}), nullptr);
  tap({360, 640}, {360, 640});
  EXPECT_EQ(clicks, 0);
  // Fading to zero leaves the object active, so raising the alpha is enough to make it clickable
  // again.
  EXPECT_TRUE(b->activeInHierarchy());
  group->alpha = 1;
  tap({360, 640}, {360, 640});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
