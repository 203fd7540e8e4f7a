#include "platform/native/shared_library.h"

#include <dlfcn.h>

namespace platform {

bool SharedLibrary::open(const char* soname, std::string& error) {
  soname_ = soname;
  // Its functions are reached through our tables only, never by other libraries' names.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error = why ? why : std::string("cannot load ") + soname;
  }
  return handle_ != nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace platform
