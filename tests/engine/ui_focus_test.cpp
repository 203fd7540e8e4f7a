// The focus a controller moves: by direction to the nearest reachable button, never
// onto one under a covering panel, and pressed with A.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/render_frame.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace {

using namespace eng;

class UiFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    // A 2 x 2 grid and a wide button under it (canvas 720 x 1280, the screen's default).
    for (auto [name, pos] : {std::pair<const char*, glm::vec2>{"TopLeft", {-150, 200}},
                             {"TopRight", {150, 200}},
                             {"BottomLeft", {-150, 0}},
                             {"BottomRight", {150, 0}},
                             {"Wide", {0, -200}}})
      button(canvas, name, pos);
  }
  GameObject* button(GameObject* parent, const std::string& name, glm::vec2 pos) {
    GameObject* o = parent->createChild(name);
    o->addComponent<RectTransform>()->size({name == std::string("Wide") ? 500.0f : 200.0f, 120}).at(pos);
    o->addComponent<UIImage>();
    o->addComponent<Button>()->onClick = [this, name] { clicked = name; };
    return o;
  }
  void pad(PadButton b) {
    input().padDown(b);
    Engine::get().step(1 / 60.0f);
  }
  std::string focus() {
    GameObject* o = Engine::get().ui().focus.focused();
    return o ? o->name : "";
  }
  GameObject* canvas = nullptr;
  std::string clicked;
};

TEST_F(UiFocusTest, TheDPadWalksTheButtonsByDirection) {
  EXPECT_EQ(focus(), "");
  struct Step {
    PadButton b;
    const char* then;
  } steps[] = {
      {PadButton::DPadDown, "TopLeft"},  // nothing focused: the first from the top
      {PadButton::DPadRight, "TopRight"},   {PadButton::DPadRight, "TopRight"},  // nothing further: stays
      {PadButton::DPadDown, "BottomRight"}, {PadButton::DPadDown, "Wide"},
      {PadButton::DPadUp, "BottomLeft"},  // straight up from the centre: the nearer of the two
      {PadButton::DPadLeft, "BottomLeft"},  {PadButton::DPadUp, "TopLeft"},
  };
  for (const Step& s : steps) {
    pad(s.b);
    EXPECT_EQ(focus(), s.then) << padButtonName(s.b);
  }
  EXPECT_TRUE(Engine::get().ui().focus.visible());
  pad(PadButton::A);
  EXPECT_EQ(clicked, "TopLeft");
  // A touch hides the ring; the focus itself stays for the next press.
  input().pointerDown(0, {5, 5});
  Engine::get().step(1 / 60.0f);
  EXPECT_FALSE(Engine::get().ui().focus.visible());
}

TEST_F(UiFocusTest, ACoveringPanelTakesTheFocusAndTheGameKeepsTheDPadOutsideDialogs) {
  pad(PadButton::DPadDown);
  ASSERT_EQ(focus(), "TopLeft");
  // A full-screen backdrop with one button over the grid.
  GameObject* panel = canvas->createChild("Panel");
  panel->addComponent<RectTransform>()->stretch();
  panel->addComponent<UIImage>();
  button(panel, "Ok", {0, 300});
  Engine::get().step(1 / 60.0f);
  EXPECT_EQ(focus(), "Ok");  // the ring moved on to what can be pressed
  pad(PadButton::DPadDown);
  EXPECT_EQ(focus(), "Ok");
  pad(PadButton::A);
  EXPECT_EQ(clicked, "Ok");
  panel->setActive(false);
  Engine::get().step(1 / 60.0f);

  // A game that reads the d-pad as moves: outside a dialog it leaves the focus alone,
  // inside one (a PointerCapture) the dialog's buttons take it.
  UiFocus& f = Engine::get().ui().focus;
  f.gameTakesDirections = true;
  const std::string before = focus();
  pad(PadButton::DPadRight);
  EXPECT_EQ(focus(), before);
  panel->addComponent<PointerCapture>();
  panel->setActive(true);
  Engine::get().step(1 / 60.0f);
  EXPECT_TRUE(f.modalShown());
  pad(PadButton::DPadUp);
  EXPECT_EQ(focus(), "Ok");
}

TEST_F(UiFocusTest, TheRingIsDrawnOnlyWhileTheFocusShows) {
  auto vertices = [] {
    RenderFrame out;
    Engine::get().ui().gather(world(), services().screenSize(), out);
    std::size_t n = 0;
    for (auto& b : out.ui) n += b.vertices.size();
    return n;
  };
  const std::size_t plain = vertices();
  pad(PadButton::DPadDown);
  EXPECT_EQ(vertices(), plain + 2 * 4 * 6);  // two rings of four sides
  input().pointerDown(0, {5, 5});
  Engine::get().step(1 / 60.0f);
  EXPECT_EQ(vertices(), plain);
}

}  // namespace
