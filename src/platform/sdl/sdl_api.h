#pragma once
// The SDL functions the window uses, as one table, filled from libSDL2-2.0.so.0 when the
// first window opens (or SDL's data directory is asked for): SDL brings in X11, Wayland,
// the sound servers and more, none of which a headless run should map.
#include <string>

#include <SDL.h>

namespace eng::sdl {

#define CORRIDORS_SDL_FUNCTIONS(X) \
  X(CreateWindow)                  \
  X(DestroyWindow)                 \
  X(GameControllerClose)           \
  X(GameControllerGetJoystick)     \
  X(GameControllerOpen)            \
  X(GL_CreateContext)              \
  X(GL_DeleteContext)              \
  X(GL_GetDrawableSize)            \
  X(GL_GetProcAddress)             \
  X(GL_MakeCurrent)                \
  X(GL_SetAttribute)               \
  X(GL_SetSwapInterval)            \
  X(GL_SwapWindow)                 \
  X(GetClipboardText)              \
  X(GetCurrentDisplayMode)         \
  X(GetCurrentVideoDriver)         \
  X(GetDisplayDPI)                 \
  X(GetDisplayUsableBounds)        \
  X(GetError)                      \
  X(GetPrefPath)                   \
  X(GetWindowDisplayIndex)         \
  X(GetWindowFlags)                \
  X(GetWindowSize)                 \
  X(InitSubSystem)                 \
  X(IsGameController)              \
  X(JoystickInstanceID)            \
  X(OpenURL)                       \
  X(PollEvent)                     \
  X(QuitSubSystem)                 \
  X(SetClipboardText)              \
  X(SetHint)                       \
  X(SetTextInputRect)              \
  X(SetWindowSize)                 \
  X(StartTextInput)                \
  X(StopTextInput)                 \
  X(WaitEventTimeout)              \
  X(free)

struct SdlApi {
#define CORRIDORS_SDL_FIELD(name) decltype(&::SDL_##name) name = nullptr;
  CORRIDORS_SDL_FUNCTIONS(CORRIDORS_SDL_FIELD)
#undef CORRIDORS_SDL_FIELD
};

// Opens SDL on the first call and keeps it for the process. False with the reason in
// `error` when it cannot be loaded (then on every call).
bool loadSdl(std::string& error);
// The table, once loadSdl() has succeeded.
const SdlApi& sdlApi();

}  // namespace eng::sdl
