#include "engine/services.h"

#include <chrono>
#include <cstdio>

#include "engine/engine.h"

namespace eng {

std::int64_t Services::unixTime() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void RecordingServices::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  if (printUrls) {
    std::printf("open-url: %s\n", url.c_str());
    std::fflush(stdout);
  }
}

void RecordingServices::paste() { Engine::get().input().typeText(clipboard); }

}  // namespace eng
