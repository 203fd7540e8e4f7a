// Linked into every test binary: the environment the tests and the game processes they
// start expect, set before main() (ctest's ENVIRONMENT property cannot carry a list
// through test discovery).
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    ::setenv("CORRIDORS_SOURCE_DIR", CORRIDORS_TEST_SOURCE_DIR, 0);
    ::setenv("CORRIDORS_BINARY_DIR", CORRIDORS_TEST_BINARY_DIR, 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);  // OpenAL's null device: sources play without hardware
  }
} g_environment;
}  // namespace
