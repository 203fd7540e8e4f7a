#pragma once
// Game controllers in the window, through SDL's game controller API: plugged in and out
// while the game runs; their buttons and left sticks go into the engine's input.
#include <map>

#include <SDL.h>

namespace eng {
class Input;
}

namespace eng::sdl {

class SdlPads {
 public:
  // With the event subsystem running; false (said once) where controllers cannot start.
  bool start();
  void stop();
  // True when the event was a controller's (and is handled).
  bool handle(const SDL_Event& e, Input& input);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float x = 0, y = 0;
  };
  std::map<SDL_JoystickID, Pad> pads_;
  bool started_ = false;
};

}  // namespace eng::sdl
