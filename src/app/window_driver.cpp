#include <algorithm>

#include "app/drivers.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/openal/openal_audio_backend.h"
#include "platform/sdl/sdl_platform.h"

namespace corridors {

struct WindowDriver::Impl {
  eng::sdl::SdlPlatform platform;
};

WindowDriver::WindowDriver() : impl_(std::make_unique<Impl>()) {}
WindowDriver::~WindowDriver() {
  if (impl_) {
    eng::Engine::get().setRenderer(nullptr);
    eng::setAudio(nullptr);
    impl_->platform.close();
  }
}

bool WindowDriver::open(int width, int height, const std::string& dataDir, bool scripted, std::string& error) {
  eng::sdl::WindowOptions opts;
  opts.width = width;
  opts.height = height;
  if (!impl_->platform.open(opts, error)) return false;
  eng::Engine::get().setServices(impl_->platform.makeServices(dataDir, scripted));
  eng::Engine::get().setRenderer(impl_->platform.renderer());
  eng::setAudio(std::make_unique<platform::OpenALAudioBackend>());
  return true;
}

bool WindowDriver::frame() {
  if (!impl_->platform.pumpEvents(eng::input())) return false;
  paceForNetwork();
  eng::Engine::get().step(ScriptRunner::kFrameSeconds);
  impl_->platform.present();
  return true;
}

void WindowDriver::setScreen(int width, int height) { impl_->platform.setWindowSize(width, height); }

bool WindowDriver::screenshot(const std::string& path, std::string& error) {
  return impl_->platform.savePng(path, error);
}

void WindowDriver::play() {
  double last = impl_->platform.now();
  while (impl_->platform.pumpEvents(eng::input())) {
    double now = impl_->platform.now();
    // A debugger pause or a return from the background must not make the game jump.
    float dt = static_cast<float>(std::clamp(now - last, 0.0, 0.1));
    last = now;
    eng::Engine::get().step(dt);
    impl_->platform.present();
  }
}

}  // namespace corridors
