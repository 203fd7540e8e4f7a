// The slider: a press puts the value under the finger, a drag follows it, the release
// commits; the fill and the knob follow the value.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"

namespace {

using namespace eng;

class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    // 400 wide centred on the 720 x 1280 screen: x 160..560, y 600..680.
    GameObject* o = canvas->createChild("Slider");
    o->addComponent<RectTransform>()->size({400, 80});
    o->addComponent<UIImage>();
    slider = o->addComponent<Slider>();
    GameObject* fill = o->createChild("Fill");
    fill->addComponent<RectTransform>();
    GameObject* knob = o->createChild("Knob");
    knob->addComponent<RectTransform>()->size({40, 40});
    slider->fill = Ref<GameObject>(fill);
    slider->knob = Ref<GameObject>(knob);
    slider->onValueChanged = [this](float v) { changes.push_back(v); };
    slider->onRelease = [this](float v) { releases.push_back(v); };
    Engine::get().step(1 / 60.0f);
  }
  void step() { Engine::get().step(1 / 60.0f); }
  Slider* slider = nullptr;
  std::vector<float> changes, releases;
};

TEST_F(SliderTest, PressDragAndReleaseFollowTheFinger) {
  input().pointerDown(0, {260, 640});  // a quarter along
  step();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_TRUE(slider->dragging());
  input().pointerMove(0, {460, 700});  // off the slider vertically still drags
  step();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  input().pointerMove(0, {900, 640});  // past the end: clamped
  step();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  input().pointerUp(0, {900, 640});
  step();
  EXPECT_FALSE(slider->dragging());
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_EQ(releases, (std::vector<float>{1.0f}));

  // The fill spans the value; the knob sits on it.
  const Rect fill = slider->fill->getComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(fill.min.x, 160);
  EXPECT_FLOAT_EQ(fill.size.x, 400);
  EXPECT_FLOAT_EQ(slider->knob->getComponent<RectTransform>()->screenRect().center().x, 560);
}

TEST_F(SliderTest, StepsSnapAndSetValueCallsNoHandler) {
  slider->steps = 4;
  input().pointerDown(0, {160 + 400 * 0.3f, 640});
  step();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  input().pointerUp(0, {160 + 400 * 0.3f, 640});
  step();
  EXPECT_EQ(releases.size(), 1u);  // released without a change still commits

  changes.clear();
  struct Case {
    float in, out;
  };
  for (Case c : {Case{-3, 0}, Case{0.6f, 0.5f}, Case{7, 1}, Case{0.9f, 1}}) {
    slider->setValue(c.in);
    EXPECT_FLOAT_EQ(slider->value(), c.out) << c.in;
  }
  EXPECT_TRUE(changes.empty());
  EXPECT_FLOAT_EQ(slider->knob->getComponent<RectTransform>()->screenRect().center().x, 560);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->setValue(0.5f);
  slider->interactable = false;
  input().pointerDown(0, {160, 640});
  step();
  input().pointerUp(0, {160, 640});
  step();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(releases.empty());
}

}  // namespace
