/*
 * Builds the on-screen joystick, its text read-out and its sprites, and checks what comes out in
 * screen pixels, in text and in texture bytes. Screen size and dpi are written into the recording
 * services first; the builder then makes the objects under a canvas, and an engine step runs
 * before positions are read. The later steps feed pointer input, which ends up in the static
 * fields of TJoyStick, and the read-out turns those same fields into text. As the fields are
 * static they outlive a joystick, so what one check leaves there is seen by the next unless the
 * game is made fresh.
 */
#include <gtest/gtest.h>

#include "assets/joystick_sprites.h"
#include "controls/joy_stick_sample.h"
#include "controls/joystick_builder.h"
#include "controls/t_joy_stick.h"
#include "controls/vector_text.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "support/fresh_game_test.h"

using namespace corridors;

namespace {

constexpr float kDt = 1.0f / 60;

class JoystickBuilderTest : public FreshGameTest {
 protected:
  // Holds the log for the whole life of the fixture. A check that counts log lines opens a second
  // capture of its own inside the test body.
  eng::LogCapture quiet;
  // The cast is unchecked: it holds only while the installed services are the recording ones.
  static eng::RecordingServices& screen() { return static_cast<eng::RecordingServices&>(eng::services()); }
  static eng::GameObject* canvas() {
    auto* c = eng::GameObject::create("Canvas");
    c->addComponent<eng::Canvas>();
    return c;
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::Engine::get().step(kDt);
  }
  static eng::RectTransform* rt(eng::GameObject* o) { return o->getComponent<eng::RectTransform>(); }
};

// The ring is 2 cm on the glass whatever the screen; the knob travels as far as the
// finger and stays inside the ring.
TEST_F(JoystickBuilderTest, SizedInMillimetresInTheChosenCorner) {
  struct Case {
    glm::ivec2 size;
    float dpi;
    JoystickSide side;
  };
  const Case cases[] = {
      {{720, 1280}, 0, JoystickSide::Left},      // unknown dpi: 160
      {{1440, 2560}, 320, JoystickSide::Right},  // canvas scale 2
      {{1080, 1920}, 480, JoystickSide::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " @" << c.dpi);
    // Runs again for every row, so that no canvas, joystick or static reading of the row before is
    // left. Size and dpi have to be set after it and before the build, which depends on both.
    SetUp();
    screen().size = c.size;
    screen().screenDpi = c.dpi;
    JoystickLayout layout;
    layout.side = c.side;
    TJoyStick* j = buildJoystick(canvas(), layout);
    ASSERT_NE(j, nullptr);
    step();
    // The layout is 720 units wide: a 1080 px screen gives 1.5, so the 32 unit margin below
    // becomes 48 px.
    const float scale = c.size.x / 720.0f;
    // 20 mm in inches times dots per inch: 126 px at the assumed 160 dpi, 252 px at 320 and 378 px
    // at 480. The canvas scale takes no part in it.
    const float ringPx = 20.0f / 25.4f * (c.dpi > 0 ? c.dpi : 160.0f);

    eng::GameObject* area = j->gameObject();
    EXPECT_EQ(area->name, "Joystick");
    eng::Rect ar = rt(area)->screenRect();
    eng::Rect ring = rt(area->findChild("JoystickBase"))->screenRect();
    EXPECT_NEAR(ring.size.x, ringPx, 0.01f);
    // The touch area is wider than the ring it surrounds, so a press a little outside the ring
    // still counts.
    EXPECT_NEAR(ar.size.x, 1.5f * ringPx, 0.01f);
    EXPECT_NEAR(ar.min.y, 32 * scale, 0.01f);
    if (c.side == JoystickSide::Left)
      EXPECT_NEAR(ar.min.x, 32 * scale, 0.01f);
    else
      EXPECT_NEAR(ar.max().x, c.size.x - 32 * scale, 0.01f);
    EXPECT_NEAR(j->POSISTION.x, ar.center().x, 0.01f);
    EXPECT_NEAR(j->POSISTION.y, ar.center().y, 0.01f);

    // A finger pressed near the area's edge, well past the travel radius.
    glm::vec2 press = j->POSISTION + glm::vec2(0.7f * ar.size.x, 0) * 0.5f;
    // The offset is 0.35 of the area's width, or 0.525 of the ring's: just outside the ring (0.5)
    // but inside the area (0.75), so the press is taken and the knob must be clamped.
    eng::input().pointerDown(1, press);
    step();
    EXPECT_NEAR(TJoyStick::OUTPUT_POS.get().x, 1, 1e-5);
    eng::Rect knob = rt(area->findChild("JoystickKnob"))->screenRect();
    float travel = knob.center().x - ring.center().x;
    EXPECT_NEAR(travel, j->DISTANCE, 0.01f);  // on screen, as far as the finger moved
    EXPECT_NEAR(travel / (ringPx * 0.5f), 0.43f, 0.01f);
    // In ring widths: the knob centre moves 0.215 and the visible disc, 0.8 of the knob's
    // rectangle, has a radius of 0.225. Together 0.44, under the limit of 0.465.
    EXPECT_LT(travel + 0.8f * knob.size.x * 0.5f, 0.93f * ringPx * 0.5f);  // disc inside the white band
    EXPECT_NEAR(0.8f * knob.size.x, 0.45f * ringPx, 0.01f);
    eng::input().pointerUp(1, press);
    step();
    EXPECT_EQ(TJoyStick::stateTouch, TJoyStick::TOUCH_STASE::STATE_UP);
  }
}

TEST_F(JoystickBuilderTest, NeedsACanvasAndKnowsBothSides) {
  eng::LogCapture log;
  EXPECT_EQ(buildJoystick(nullptr), nullptr);
  EXPECT_EQ(buildJoystick(eng::GameObject::create("Loose")), nullptr);
  EXPECT_EQ(buildJoystickSample(nullptr), nullptr);
  // One line for each of the three refused builds: no parent twice, and once a parent without a
  // canvas.
  EXPECT_EQ(log.lines().size(), 3u);
  JoystickSide s = JoystickSide::Left;
  EXPECT_TRUE(parseJoystickSide("right", s));
  EXPECT_EQ(s, JoystickSide::Right);
  EXPECT_TRUE(parseJoystickSide("left", s));
  EXPECT_EQ(s, JoystickSide::Left);
  // The match is case-sensitive, and a refused word leaves the output as it was, here Left from
  // the last accepted call.
  EXPECT_FALSE(parseJoystickSide("Right", s));
  EXPECT_FALSE(parseJoystickSide("", s));
  EXPECT_EQ(s, JoystickSide::Left);
}

TEST_F(JoystickBuilderTest, ReadOutShowsVectorAndBothReadings) {
  eng::GameObject* c = canvas();
  // Without the third argument the read-out is built but switched off.
  JoyStick_sample* hidden = buildJoystickSample(c);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());

  JoyStick_sample* s = buildJoystickSample(c, {}, true);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->t0 && s->t1 && s->t2);
  // No joystick is built here, so no init copies a threshold into the static field; the dead zone
  // must be set by hand.
  TJoyStick::DIRECTTION_THREASHOLD_s = 0.2f;
  // The vertical part is the larger, so four ways give DOWN; the angle is about -63 degrees, which
  // eight ways still count as DOWN_RIGHT.
  TJoyStick::OUTPUT_POS = {0.5f, -1.0f};
  step();
  EXPECT_EQ(s->t0->text, "Vector: (0.50, -1.00)");
  EXPECT_EQ(s->t1->text, "4 WAY : DOWN");
  EXPECT_EQ(s->t2->text, "8 WAY : DOWN_RIGHT");
  // Both parts lie under 0.2, so both readings fall into the dead zone.
  TJoyStick::OUTPUT_POS = {0.1f, 0.05f};
  step();
  EXPECT_EQ(s->t1->text, "4 WAY : NORMAL");
  EXPECT_EQ(s->t2->text, "8 WAY : NORMAL");
}

TEST(VectorText, TwoDecimalsWithAPoint) {
  struct Case {
    glm::vec2 v;
    const char* text;
  };
  // Rounding comes before the sign is settled: -0.001 rounds to zero and loses its minus, while
  // -0.006 rounds to -0.01 and keeps it.
  const Case cases[] = {
      {{0.5f, -1.0f}, "(0.50, -1.00)"},     {{360, 200}, "(360.00, 200.00)"},
      {{-0.001f, 0.004f}, "(0.00, 0.00)"},  // no "-0.00"
      {{-0.006f, 0.996f}, "(-0.01, 1.00)"}, {{1234567.0f, -0.25f}, "(1234567.00, -0.25)"},
  };
  for (const Case& c : cases) EXPECT_EQ(vectorText(c.v), c.text);
  // The float nearest to 1e30 is not a round number, so only the first and last digits are
  // compared. They show that a huge value is written out in full, with no exponent and no cut-off
  // tail.
  EXPECT_EQ(fixed2Text(1e30f).substr(0, 4), "1000");
  EXPECT_EQ(fixed2Text(1e30f).substr(fixed2Text(1e30f).size() - 3), ".00");
}

// Pixel checks of the drawn sprites: a clear outside, a translucent middle, a bright
// band or disc framed by dark.
TEST(JoystickSprites, RingAndKnobReadOnLightAndDarkFloors) {
  // Four bytes a pixel, row after row, with y counted upwards from row 0 at the bottom.
  // Coordinates are not checked against the texture size.
  auto px = [](const eng::Sprite& s, int x, int y) {
    const auto& t = *s.texture;
    const std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
    return glm::ivec4(p[0], p[1], p[2], p[3]);
  };
  auto ring = makeJoystickRingSprite(256);
  ASSERT_TRUE(ring && ring->texture);
  EXPECT_EQ(ring->texture->width, 256);
  EXPECT_EQ(ring->w, 256);
  EXPECT_EQ(px(*ring, 0, 0).a, 0);      // corner
  EXPECT_EQ(px(*ring, 128, 255).a, 0);  // edge
  glm::ivec4 mid = px(*ring, 128, 128);
  EXPECT_GT(mid.a, 20);
  EXPECT_LT(mid.a, 90);                         // soft fill
  EXPECT_LT(mid.r + mid.g + mid.b, 3 * 90);     // dark tint
  glm::ivec4 band = px(*ring, 128 + 112, 128);  // 0.88 of the half size
  EXPECT_GT(band.a, 230);
  // Sums of the three channels are compared with three times a level, so this asks for an average
  // above 240.
  EXPECT_GT(band.r + band.g + band.b, 3 * 240);
  glm::ivec4 outside = px(*ring, 128 + 122, 128);  // 0.96: the dark outline
  EXPECT_GT(outside.a, 40);
  EXPECT_LT(outside.r + outside.g + outside.b, 3 * 60);

  auto knob = makeJoystickKnobSprite(128);
  ASSERT_TRUE(knob && knob->texture);
  EXPECT_EQ(px(*knob, 0, 0).a, 0);
  glm::ivec4 centre = px(*knob, 64, 64);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r + centre.g + centre.b, 3 * 220);
  // Both points lie 28 px from the centre, well inside the disc, whose radius is 0.8 of the 64 px
  // half size, so they differ by shading alone.
  glm::ivec4 upperLeft = px(*knob, 64 - 20, 64 + 20), lowerRight = px(*knob, 64 + 20, 64 - 20);
  EXPECT_GT(upperLeft.r + upperLeft.g + upperLeft.b,
            lowerRight.r + lowerRight.g + lowerRight.b);  // lit from above left
  glm::ivec4 halo = px(*knob, 64 + 56, 64);               // 0.875: outside the disc
  EXPECT_GT(halo.a, 10);
  EXPECT_LT(halo.a, 200);
  EXPECT_LT(halo.r + halo.g + halo.b, 3 * 60);
}

}  // namespace
