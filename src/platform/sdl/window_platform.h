#pragma once
// The desktop window as the game's platform: the SDL window with its GL ES 3 renderer
// and input, OpenAL sound (silent without a device), SQLite settings and libcurl in
// the data directory.
#include <string>

#include "engine/platform.h"
#include "platform/sdl/sdl_platform.h"

namespace eng::sdl {

class WindowPlatform : public Platform {
 public:
  // A width or height of 0 is read from the config (window.width, window.height) when
  // the window opens. Scripted runs print URLs instead of opening them.
  WindowPlatform(WindowOptions options, std::string dataDir, bool scripted)
      : options_(std::move(options)), dataDir_(std::move(dataDir)), scripted_(scripted) {}

  std::unique_ptr<SettingsStore> openSettings() override;
  std::unique_ptr<HttpClient> openHttp() override;
  bool threads() const override { return true; }
  bool open(std::string& error) override;
  std::unique_ptr<Services> makeServices() override;
  Renderer* renderer() override { return sdl_.renderer(); }
  std::unique_ptr<AudioBackend> openAudio() override;
  bool pollEvents(Input& input) override;
  Renderer* frameRenderer() override { return shown_ ? sdl_.renderer() : nullptr; }
  bool takeRedrawRequest() override;
  void present() override { sdl_.present(); }
  bool waitForInput(double seconds) override {
    sdl_.waitForEvent(seconds);
    return true;
  }
  void textInput(bool on, glm::vec2 areaMin, glm::vec2 areaSize) override { sdl_.setTextInput(on, areaMin, areaSize); }
  bool setScreenSize(int width, int height) override;
  bool screenshot(const std::string& path, std::string& error) override { return sdl_.savePng(path, error); }
  void close() override { sdl_.close(); }

  SdlPlatform& sdl() { return sdl_; }

 private:
  SdlPlatform sdl_;
  WindowOptions options_;
  std::string dataDir_;
  bool scripted_;
  bool shown_ = true, uncovered_ = false;
};

}  // namespace eng::sdl
