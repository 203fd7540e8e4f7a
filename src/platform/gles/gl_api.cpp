/*
 * Fills the table of GL function pointers from one macro list, either from linked symbols or
 * through a loader callback.
 */
#include "platform/gles/gl_api.h"

namespace eng::gles {

bool GlApi::load(GetProc getProc, std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)getProc;
  (void)error;
#define CORRIDORS_GL_BIND(type, name) name = &::gl##name;
  CORRIDORS_GL_FUNCTIONS(CORRIDORS_GL_BIND)
#undef CORRIDORS_GL_BIND
  return true;
#else
  if (!getProc) {
    error = "no GL loader";
    return false;
  }
// Stops at the first name the loader cannot find and reports it; pointers bound before it stay
// set.
#define CORRIDORS_GL_BIND(type, name)                 \
  name = reinterpret_cast<type>(getProc("gl" #name)); \
  if (!name) {                                        \
    error = "missing GL function gl" #name;           \
    return false;                                     \
  }
  CORRIDORS_GL_FUNCTIONS(CORRIDORS_GL_BIND)
#undef CORRIDORS_GL_BIND
  return true;
#endif
}

}  // namespace eng::gles
