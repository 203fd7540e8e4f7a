/*
 * Turns SDL's controller events into button presses and stick positions on the engine's input.
 * start() brings up the subsystem, handle() takes one event at a time, and stop() closes what is
 * still open. Open controllers are kept by joystick instance id from their added event until their
 * removal. They all feed the same stick, so the one that moved last decides its position. SDL must
 * be loaded before start(), since the calls go through its function table.
 */
#include "platform/sdl/sdl_pads.h"

#include "engine/input.h"
#include "engine/log.h"
#include "platform/sdl/sdl_api.h"

namespace eng::sdl {

namespace {

// Returns false for a button the engine has no use for and leaves out unset, so the caller must
// test the result before reading it.
bool padButton(Uint8 b, PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DPadRight; return true;
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    default: return false;
  }
}

// SDL's axes run from -32768 to 32767.
float axis(Sint16 v) { return static_cast<float>(v) / (v < 0 ? 32768.0f : 32767.0f); }

}  // namespace

bool SdlPads::start() {
  // SDL counts subsystem starts, so a second one would need a second quit, and stop() makes only
  // one.
  if (started_) return true;
  if (sdlApi().InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logInfo(std::string("no game controllers: ") + sdlApi().GetError());
    return false;
  }
  // Controllers already plugged in arrive as added events, like those plugged in later.
  started_ = true;
  return true;
}

// Controllers are closed while their subsystem still runs. With nothing started or open no SDL
// call is made, so this can run before SDL is loaded.
void SdlPads::stop() {
  for (auto& kv : pads_) sdlApi().GameControllerClose(kv.second.controller);
  pads_.clear();
  if (started_) sdlApi().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

bool SdlPads::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In an added event, which is a device index; in the removed and axis events it is the
      // instance id used as the map's key.
      if (!sdlApi().IsGameController(e.cdevice.which)) return true;
      SDL_GameController* c = sdlApi().GameControllerOpen(e.cdevice.which);
      if (!c) return true;
      const SDL_JoystickID id = sdlApi().JoystickInstanceID(sdlApi().GameControllerGetJoystick(c));
      if (pads_.count(id)) {
        sdlApi().GameControllerClose(c);  // opened twice gives the same one
        return true;
      }
      pads_[id] = Pad{c, 0, 0};
      logInfo("a game controller was connected");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return true;
      sdlApi().GameControllerClose(it->second.controller);
      pads_.erase(it);
      input.padStick(0, 0);  // a stick held while pulled out lets go
      logInfo("a game controller was disconnected");
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      PadButton b;
      if (padButton(e.cbutton.button, b)) input.padDown(b);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return true;
      // An event carries one axis, so the other half comes from the stored Pad. If x is 0.5 and y
      // moves to -32768, the input gets (0.5, -1).
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        it->second.x = axis(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        it->second.y = axis(e.caxis.value);
      else
        return true;
      input.padStick(it->second.x, it->second.y);
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
  }
}

}  // namespace eng::sdl
