/*
 * Rewrites up to three texts per frame from TJoyStick's statics, skipping references that resolve
 * to null, so it needs no joystick object.
 */
#include "controls/joy_stick_sample.h"

#include "controls/t_joy_stick.h"
#include "controls/vector_text.h"

namespace corridors {

void JoyStick_sample::update() {
  if (eng::UIText* t = t0.get()) t->text = "Vector: " + vectorText(TJoyStick::OUTPUT_POS);
  if (eng::UIText* t = t1.get()) t->text = std::string("4 WAY : ") + toString(TJoyStick::Get4Way());
  if (eng::UIText* t = t2.get()) t->text = std::string("8 WAY : ") + toString(TJoyStick::Get8Way());
}

}  // namespace corridors
