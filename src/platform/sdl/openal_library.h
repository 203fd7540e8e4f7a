#pragma once
// OpenAL Soft for the window's sound, opened when the window opens its sound rather than
// linked: OpenAL brings in the sound servers' libraries, which a headless run never needs.
#include <string>

#include "platform/openal/al_api.h"

namespace eng::sdl {

// Opens libopenal.so.1 on the first call and keeps it for the process; null with the
// reason in `error` when it cannot be loaded (then on every call).
const ::platform::AlApi* loadOpenAl(std::string& error);

}  // namespace eng::sdl
