/*
 * Records requested URLs, printing them if asked, and pastes by typing the stored clipboard text
 * into the engine's input.
 */
#include "engine/services.h"

#include <cstdio>

#include "engine/engine.h"

namespace eng {

void RecordingServices::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  if (printUrls) {
    std::printf("open-url: %s\n", url.c_str());
    std::fflush(stdout);
  }
}

void RecordingServices::paste() { Engine::get().input().typeText(clipboard); }

}  // namespace eng
