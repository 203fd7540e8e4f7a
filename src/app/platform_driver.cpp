#include <chrono>
#include <thread>

#include "app/drivers.h"
#include "engine/engine.h"
#include "engine/http.h"

namespace corridors {

bool PlatformDriver::frame() {
  eng::Engine::get().setFixedFrameJobs(true);
  paceForNetwork();
  return run_.frame(ScriptRunner::kFrameSeconds);
}

// Scripted frames run far faster than real time; while downloads are under way a frame
// takes its real 1/60 s, so frame time and the network keep step.
void paceForNetwork() {
  if (eng::http().pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(16667));
}

void PlatformDriver::setScreen(int width, int height) { platform_.setScreenSize(width, height); }

bool PlatformDriver::screenshot(const std::string& path, std::string& error) {
  return platform_.screenshot(path, error);
}

}  // namespace corridors
