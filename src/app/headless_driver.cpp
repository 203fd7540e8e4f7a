#include "app/drivers.h"

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/http.h"

namespace corridors {

bool HeadlessDriver::frame() {
  paceForNetwork();
  eng::Engine::get().step(ScriptRunner::kFrameSeconds);
  return true;
}

// Scripted frames run far faster than real time; while downloads are under way a frame
// takes its real 1/60 s, so frame time and the network keep step.
void paceForNetwork() {
  if (eng::http().pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(16667));
}

void HeadlessDriver::setScreen(int width, int height) {
  if (auto* s = dynamic_cast<eng::RecordingServices*>(&eng::services())) s->size = {width, height};
}

bool HeadlessDriver::screenshot(const std::string&, std::string& error) {
  error = "screenshot needs the window (this run is headless)";
  return false;
}

}  // namespace corridors
