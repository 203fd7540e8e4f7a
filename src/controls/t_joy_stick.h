#pragma once
// The on-screen joystick: a knob that follows the finger inside a circle around the
// joystick's centre and glides back when released. Its state is published in statics
// that outlive the scene (they live on the context), so the player can read it every frame.
#include <glm/glm.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "engine/ui/widgets.h"

namespace corridors {

enum class TJoyStick4Way { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3, NORMAL = 4 };

// Numbered counter-clockwise from LEFT: Get8Way's arithmetic relies on this order.
enum class TJoyStick8Way {
  LEFT = 0,
  DOWN_LEFT = 1,
  DOWN = 2,
  DOWN_RIGHT = 3,
  RIGHT = 4,
  UP_RIGHT = 5,
  UP = 6,
  UP_LEFT = 7,
  NORMAL = 8
};

class TJoyStick : public eng::ComponentT<TJoyStick> {
 public:
  enum class TOUCH_STASE { STATE_NONE = 0, STATE_DOWN = 1, STATE_UP = 2, STATE_DRAG = 3 };

  eng::Ref<eng::UIImage> image;  // the knob
  float WIDTH = 0;               // knob rectangle width, canvas units
  glm::vec2 POSISTION{0};        // centre, screen pixels
  glm::vec2 POSISTION2{0};       // pointer positions are measured from here
  glm::vec2 D{0};                // knob offset, never longer than DISTANCE
  float DISTANCE_PERCENT_MAX = 40.0f;
  float TOCDO_QUAYVE = 0.92f;  // per frame while returning
  float DISTANCE = 0;          // travel radius
  bool is_not_hold = true;
  float DIRECTTION_THREASHOLD = 0.2f;
  bool isInit = false;

  // The read-out the statics below name, one per context: it outlives the scene.
  struct Statics {
    glm::vec2 OUTPUT_POS{0};
    float DIRECTTION_THREASHOLD_s = 0;
    bool IS_USING_TJOYSTICK = false;
    float timePress = 0;
    float timeRelease = 0;
    TOUCH_STASE stateTouch = TOUCH_STASE::STATE_NONE;
    TJoyStick4Way flick = TJoyStick4Way::NORMAL;
    glm::vec2 centre{0};  // the live joystick's, screen pixels
    float radius = 0;
  };
  static constexpr eng::SlotField<&Statics::OUTPUT_POS> OUTPUT_POS{};  // D / DISTANCE
  static constexpr eng::SlotField<&Statics::DIRECTTION_THREASHOLD_s> DIRECTTION_THREASHOLD_s{};
  static constexpr eng::SlotField<&Statics::IS_USING_TJOYSTICK>
      IS_USING_TJOYSTICK{};                                          // from a press until the knob is back
  static constexpr eng::SlotField<&Statics::timePress> timePress{};  // seconds since the last press (frozen while idle)
  static constexpr eng::SlotField<&Statics::timeRelease>
      timeRelease{};  // seconds since the last release (frozen while idle)
  static constexpr eng::SlotField<&Statics::stateTouch> stateTouch{};  // the last pointer event
  // A quick press pushed past the dead zone and lifted before a held knob steers (under
  // kFlickSeconds): its way, once, until the player takes it (NORMAL: none).
  static constexpr eng::SlotField<&Statics::flick> flick{};
  static constexpr eng::SlotField<&Statics::centre> centre{};
  static constexpr eng::SlotField<&Statics::radius> radius{};  // the knob's travel, screen pixels
  // A held knob steers from this long after the press (the player's guard) on; a release
  // before is a flick.
  static constexpr float kFlickSeconds = 0.3f;
  // Takes the pending flick (NORMAL when there is none).
  static TJoyStick4Way takeFlick();

  void init();
  void ButtonDown(const eng::PointerEventData& eventData);
  void ButtonDrag(const eng::PointerEventData& eventData);
  void ButtonUp(const eng::PointerEventData& eventData);
  void OnMove() {}

  static TJoyStick4Way Get4Way();
  static TJoyStick8Way Get8Way();
  // The knob is gliding back after a release and no more than `seconds` have passed:
  // what the releasing finger does now is no new input.
  static bool releaseGliding(float seconds);

  // Start step (before the first update): init unless the play controller already did.
  void start() override;
  // Every frame while in use: press and release times, and the knob's glide back.
  void update() override;
  void refs(eng::RefVisitor& v) { v("image", image); }

 private:
  void follow(glm::vec2 pointer);
  void placeKnob();
  void publish();  // OUTPUT_POS from D
  bool zeroRadiusLogged_ = false;
  glm::vec2 peak_{0};  // the press's farthest knob offset, for a flick
};

const char* toString(TJoyStick4Way w);
const char* toString(TJoyStick8Way w);
const char* toString(TJoyStick::TOUCH_STASE s);

}  // namespace corridors
