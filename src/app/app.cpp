#include "app/app.h"

#include <cstdio>

namespace corridors {
int runApp(int, char**) {
  std::printf("corridors %s\n", CORRIDORS_VERSION);
  return 0;
}
}  // namespace corridors
