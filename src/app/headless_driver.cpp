#include "app/drivers.h"

#include "engine/engine.h"

namespace corridors {

bool HeadlessDriver::frame() {
  eng::Engine::get().step(ScriptRunner::kFrameSeconds);
  return true;
}

void HeadlessDriver::setScreen(int width, int height) {
  if (auto* s = dynamic_cast<eng::RecordingServices*>(&eng::services())) s->size = {width, height};
}

bool HeadlessDriver::screenshot(const std::string&, std::string& error) {
  error = "screenshot needs the window (this run is headless)";
  return false;
}

}  // namespace corridors
