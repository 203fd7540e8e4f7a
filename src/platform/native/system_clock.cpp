/*
 * Reads the system's wall clock and cuts it down to whole seconds.
 */
#include "platform/native/system_clock.h"

#include <chrono>

namespace platform {

std::int64_t systemUnixTime() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
