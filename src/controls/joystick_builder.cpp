/*
 * Builds the on-screen joystick and its read-out panel under a canvas. Sizes start from a ring
 * diameter in millimetres, which is turned into canvas units and bounded by the canvas; the touch
 * area, ring, knob and stick travel follow from it. The touch area receives the finger and passes
 * its events to the stick, while ring and knob are only pictures. The read-out's place comes from
 * the same measurements, so both builders need the same layout for the panel to clear the
 * joystick.
 */
#include "controls/joystick_builder.h"

#include <algorithm>

#include "assets/joystick_sprites.h"
#include "controls/joy_stick_sample.h"
#include "controls/t_joy_stick.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"
#include "game/screen_units.h"

namespace corridors {

namespace {

constexpr float kKnobDiscOfImage = 0.80f;  // the knob sprite's disc ends at 0.8 of its half size

struct Metrics {
  float scale = 1;       // screen pixels per canvas unit
  float ringPx = 0;      // ring diameter, screen pixels
  float areaCanvas = 0;  // touch area side, canvas units
};

eng::Canvas* canvasOf(eng::GameObject* o) { return eng::computeLayout(o).canvas; }

// The 72 floor wins over the upper bound: a canvas 1080 units on its short side allows 72 to 432,
// while one of 150 would give 60, which is raised to 72.
float ringCanvasUnits(const JoystickLayout& l, float scale, glm::vec2 canvasSize) {
  float ringCanvas = millimetresToPixels(l.ringMillimetres, eng::services().dpi()) / scale;
  // Keep a thumb-sized target on tiny or odd screens, and not half the screen on huge ones.
  float widest = 0.4f * std::min(canvasSize.x, canvasSize.y);
  return std::min(std::max(ringCanvas, 72.0f), std::max(widest, 72.0f));
}

Metrics measure(eng::Canvas* canvas, const JoystickLayout& l) {
  Metrics m;
  m.scale = canvas->scale();
  const float ringCanvas = ringCanvasUnits(l, m.scale, canvas->size());
  m.ringPx = ringCanvas * m.scale;
  m.areaCanvas = std::max(ringCanvas * l.areaScale, 96.0f);
  return m;
}

// The lower corner of the chosen side, `offsetY` above the margin.
void placeInCorner(eng::RectTransform* rt, const JoystickLayout& l, glm::vec2 size, float offsetY) {
  bool right = l.side == JoystickSide::Right;
  rt->anchorPoint({right ? 1.0f : 0.0f, 0.0f}).pivotAt({0.5f, 0.5f}).size(size);
  // The pivot is the centre, so half the size is added to the margin: margin 20 and width 200 give
  // 120 from the left edge, or -120 from the right one.
  float x = l.margin + size.x * 0.5f;
  rt->at({right ? -x : x, l.margin + offsetY + size.y * 0.5f});
}

}  // namespace

// Repeats the area size worked out in measure, so the two must change together. With margin 20,
// area 300 and scale 2 the top is at 640 pixels. A zero, negative or NaN scale gives 0.
float joystickTopPixels(const JoystickLayout& l, float scale, glm::vec2 canvasSize) {
  if (!(scale > 0)) return 0.0f;
  const float area = std::max(ringCanvasUnits(l, scale, canvasSize) * l.areaScale, 96.0f);
  return (l.margin + area) * scale;
}

TJoyStick* buildJoystick(eng::GameObject* canvasParent, const JoystickLayout& layout) {
  eng::Canvas* canvas = canvasParent ? canvasOf(canvasParent) : nullptr;
  if (!canvas) {
    eng::logError("joystick: no canvas to put it on");
    return nullptr;
  }
  Metrics m = measure(canvas, layout);

  eng::GameObject* area = canvasParent->createChild(kJoystickName);
  placeInCorner(area->addComponent<eng::RectTransform>(), layout, glm::vec2(m.areaCanvas), 0);
  auto* hit = area->addComponent<eng::UIImage>();
  hit->color = glm::vec4(0);  // invisible, only catches the finger
  auto* pointer = area->addComponent<eng::PointerArea>();
  auto* stick = area->addComponent<TJoyStick>();

  // One canvas unit of the holder is one screen pixel (see the header).
  eng::GameObject* holder = area->createChild("JoystickPixels");
  holder->addComponent<eng::RectTransform>()->size({0, 0});
  holder->transform().localScale = glm::vec3(1.0f / m.scale, 1.0f / m.scale, 1.0f);

  eng::GameObject* base = holder->createChild(kJoystickBaseName);
  base->addComponent<eng::RectTransform>()->size(glm::vec2(m.ringPx));
  auto* ring = base->addComponent<eng::UIImage>();
  ring->sprite = makeJoystickRingSprite();
  // Ring and knob stay out of hit testing, so a press on them still reaches the touch area
  // beneath.
  ring->raycastTarget = false;

  // The image is made larger than the wanted disc to allow for its empty rim: a 200 pixel ring
  // with a knob fraction of 0.4 wants an 80 pixel disc, hence a 100 pixel image.
  float knobPx = m.ringPx * layout.knobFraction / kKnobDiscOfImage;
  eng::GameObject* knobObj = holder->createChild(kJoystickKnobName);
  knobObj->addComponent<eng::RectTransform>()->size(glm::vec2(knobPx));
  auto* knob = knobObj->addComponent<eng::UIImage>();
  knob->sprite = makeJoystickKnobSprite();
  knob->raycastTarget = false;

  stick->image = knob;
  // The travel radius is DISTANCE_PERCENT_MAX * 0.4 % of the knob width; pick the
  // percentage that gives the wanted travel for this knob (about 96 with the defaults).
  float travelPx = layout.travelFraction * m.ringPx * 0.5f;
  // For a travel of 50 pixels and a knob image of 100 the result is 50 / 0.4 = 125. A knob without
  // width gets 0 instead of a division by zero.
  stick->DISTANCE_PERCENT_MAX = knobPx > 0 ? travelPx / (knobPx * 0.004f) : 0.0f;

  // The handlers capture this reference and check it at each event, so input does nothing once it
  // no longer yields a stick.
  eng::Ref<TJoyStick> ref(stick);
  pointer->onDown = [ref](const eng::PointerEventData& e) {
    if (TJoyStick* j = ref.get()) j->ButtonDown(e);
  };
  pointer->onDrag = [ref](const eng::PointerEventData& e) {
    if (TJoyStick* j = ref.get()) j->ButtonDrag(e);
  };
  pointer->onUp = [ref](const eng::PointerEventData& e) {
    if (TJoyStick* j = ref.get()) j->ButtonUp(e);
  };
  return stick;
}

// Measures the canvas itself rather than a built stick, so it does not depend on buildJoystick
// having run.
JoyStick_sample* buildJoystickSample(eng::GameObject* canvasParent, const JoystickLayout& layout, bool shown) {
  eng::Canvas* canvas = canvasParent ? canvasOf(canvasParent) : nullptr;
  if (!canvas) {
    eng::logError("joystick read-out: no canvas to put it on");
    return nullptr;
  }
  Metrics m = measure(canvas, layout);

  eng::GameObject* panel = canvasParent->createChild(kJoystickSampleName);
  panel->setActive(shown);
  const glm::vec2 size(320.0f, 114.0f);
  // The touch area ends at margin + areaCanvas, so this offset leaves a gap of 16 units between it
  // and the panel.
  placeInCorner(panel->addComponent<eng::RectTransform>(), layout, size, m.areaCanvas + 16.0f);
  auto* back = panel->addComponent<eng::UIImage>();
  back->color = glm::vec4(0.118f, 0.129f, 0.251f, 0.6f);  // #1E2140, readable over any floor
  back->raycastTarget = false;
  auto* sample = panel->addComponent<JoyStick_sample>();

  eng::Ref<eng::UIText>* slots[] = {&sample->t0, &sample->t1, &sample->t2};
  const char* names[] = {"t0", "t1", "t2"};
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* line = panel->createChild(names[i]);
    auto* rt = line->addComponent<eng::RectTransform>();
    rt->anchor({0, 1}, {1, 1}).pivotAt({0.5f, 1.0f}).size({-24.0f, 34.0f});
    // The lines start 6, 40 and 74 units below the panel's top; the last ends at 108, leaving 6 of
    // the 114 free. Another line would need a taller panel.
    rt->at({0, -6.0f - 34.0f * static_cast<float>(i)});
    auto* text = line->addComponent<eng::UIText>();
    text->fontSize = 26.0f;
    text->color = glm::vec4(1);
    text->align = eng::TextAlign::Left;
    *slots[i] = text;
  }
  return sample;
}

}  // namespace corridors
