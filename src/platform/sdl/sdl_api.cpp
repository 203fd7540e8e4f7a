/*
 * Fills one process-wide table of SDL functions by symbol name, on first use, and keeps the
 * outcome for later calls.
 */
#include "platform/sdl/sdl_api.h"

#include "platform/native/shared_library.h"

namespace eng::sdl {

namespace {

struct LoadedSdl {
  SdlApi api;
  std::string error;
  bool ok = false;
};

LoadedSdl load() {
  LoadedSdl l;
  ::platform::SharedLibrary lib;
  if (!lib.open("libSDL2-2.0.so.0", l.error)) return l;
// X(free) binds the symbol SDL_free into api.free; the first symbol not found returns with ok
// still false.
#define CORRIDORS_SDL_BIND(name) \
  if (!lib.bind(l.api.name, "SDL_" #name, l.error)) return l;
  CORRIDORS_SDL_FUNCTIONS(CORRIDORS_SDL_BIND)
#undef CORRIDORS_SDL_BIND
  l.ok = true;
  return l;
}

const LoadedSdl& loaded() {
  static const LoadedSdl l = load();
  return l;
}

}  // namespace

bool loadSdl(std::string& error) {
  if (!loaded().ok) error = "cannot load SDL: " + loaded().error;
  return loaded().ok;
}

const SdlApi& sdlApi() { return loaded().api; }

}  // namespace eng::sdl
