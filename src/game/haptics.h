#pragma once
// Short vibrations that answer the player's input where the device has them: a light
// tick at each stop, a bump for an input that goes nowhere, a pattern at the win. Off
// with the Vibration switch.
namespace corridors {

class Haptics {
 public:
  static void stop();     // a walk ended
  static void blocked();  // a walk of length zero
  static void win();
};

}  // namespace corridors
