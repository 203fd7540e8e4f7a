#pragma once
// The OpenAL functions the sound backend uses, as one table. Natively the table is filled
// from the library opened when the window opens its sound (no link against OpenAL, so a
// headless run never maps it); in a browser it holds emscripten's functions directly.
#include <functional>
#include <string>

#include <AL/al.h>
#include <AL/alc.h>

namespace platform {

#define CORRIDORS_AL_FUNCTIONS(X) \
  X(alBufferData)                 \
  X(alDeleteBuffers)              \
  X(alDeleteSources)              \
  X(alGenBuffers)                 \
  X(alGenSources)                 \
  X(alGetError)                   \
  X(alGetSourcei)                 \
  X(alSource3f)                   \
  X(alSourcePlay)                 \
  X(alSourceQueueBuffers)         \
  X(alSourceStop)                 \
  X(alSourceUnqueueBuffers)       \
  X(alSourcef)                    \
  X(alSourcei)                    \
  X(alcCloseDevice)               \
  X(alcCreateContext)             \
  X(alcDestroyContext)            \
  X(alcGetCurrentContext)         \
  X(alcMakeContextCurrent)        \
  X(alcOpenDevice)

struct AlApi {
#define CORRIDORS_AL_FIELD(name) decltype(&::name) name = nullptr;
  CORRIDORS_AL_FUNCTIONS(CORRIDORS_AL_FIELD)
#undef CORRIDORS_AL_FIELD

  // The address of a function by its name; null when there is none.
  using Lookup = std::function<void*(const char* name)>;
  // Fills every entry; false with the first missing name in `error`. In a browser the
  // lookup is not used (it may be empty).
  bool load(const Lookup& lookup, std::string& error);
};

}  // namespace platform
