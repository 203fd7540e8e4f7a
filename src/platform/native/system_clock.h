#pragma once
// The system's wall clock, for the platforms that run on a desktop or server OS.
#include <cstdint>

namespace platform {

std::int64_t systemUnixTime();  // seconds since 1970-01-01 00:00 UTC

}  // namespace platform
