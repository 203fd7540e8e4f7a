/*
 * Fills the function table by expanding one list of names, with direct addresses in a browser
 * build and through the caller's lookup elsewhere.
 */
#include "platform/openal/al_api.h"

namespace platform {

bool AlApi::load(const Lookup& lookup, std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)lookup;
  (void)error;
#define CORRIDORS_AL_BIND(name) name = &::name;
  CORRIDORS_AL_FUNCTIONS(CORRIDORS_AL_BIND)
#undef CORRIDORS_AL_BIND
  return true;
#else
  if (!lookup) {
    error = "no OpenAL loader";
    return false;
  }
// The first null address ends the load, so entries later in the list keep what they held before.
#define CORRIDORS_AL_BIND(name)                           \
  name = reinterpret_cast<decltype(name)>(lookup(#name)); \
  if (!name) {                                            \
    error = "missing OpenAL function " #name;             \
    return false;                                         \
  }
  CORRIDORS_AL_FUNCTIONS(CORRIDORS_AL_BIND)
#undef CORRIDORS_AL_BIND
  return true;
#endif
}

}  // namespace platform
