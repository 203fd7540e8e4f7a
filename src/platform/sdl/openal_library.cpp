/*
 * Loads the OpenAL function table once per process and hands out a pointer into that one static
 * copy.
 */
#include "platform/sdl/openal_library.h"

#include "platform/native/shared_library.h"

namespace eng::sdl {

namespace {

struct LoadedOpenAl {
  ::platform::AlApi api;
  std::string error;
  bool ok = false;
};

LoadedOpenAl load() {
  LoadedOpenAl l;
  ::platform::SharedLibrary lib;
  if (!lib.open("libopenal.so.1", l.error)) return l;
  l.ok = l.api.load([&lib](const char* name) { return lib.symbol(name); }, l.error);
  return l;
}

}  // namespace

const ::platform::AlApi* loadOpenAl(std::string& error) {
  // The static keeps a failed load as well, so later calls repeat the first error without trying
  // again.
  static const LoadedOpenAl loaded = load();
  if (!loaded.ok) error = "cannot load OpenAL: " + loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace eng::sdl
