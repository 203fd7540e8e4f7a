#pragma once
// A system library opened at run time by its soname rather than linked, so a run that
// never needs it (a headless run has no window and no sound device, and most runs make no
// download) maps neither it nor the dozens of libraries it pulls in. An opened library
// stays loaded for the rest of the process: its threads and exit handlers may outlive
// whoever opened it.
#include <string>

namespace platform {

class SharedLibrary {
 public:
  // False with the loader's reason in `error` (the library is missing or will not load).
  bool open(const char* soname, std::string& error);

  // Sets `fn` to the library's function `name`; false, with the name in `error`, when it
  // has none (a library too old for us).
  template <class Fn>
  bool bind(Fn& fn, const char* name, std::string& error) const {
    fn = reinterpret_cast<Fn>(symbol(name));
    if (!fn) error = std::string(soname_) + " has no " + name;
    return fn != nullptr;
  }
  void* symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
  const char* soname_ = "";
};

}  // namespace platform
