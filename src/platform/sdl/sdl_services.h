#pragma once
// eng::Services for the SDL platform.
#include <memory>
#include <string>

#include "engine/services.h"
#include "platform/native/system_clock.h"

struct SDL_Window;

namespace eng::sdl {

// What the services read from the window; the platform clears `window` when it closes.
struct WindowState {
  SDL_Window* window = nullptr;
  glm::ivec2 lastSize{0};
};

class SdlServices : public Services {
 public:
  SdlServices(std::shared_ptr<WindowState> window, std::string dataDir, bool printUrls);
  glm::ivec2 screenSize() const override;
  float dpi() const override;  // 0 when the display does not say
  // Opens http and https addresses in the browser; scripted runs print "open-url: URL".
  void openUrl(const std::string& url) override;
  std::string deviceId() const override { return deviceId_; }
  std::string dataDir() const override { return dataDir_; }
  std::int64_t unixTime() const override { return ::platform::systemUnixTime(); }
  // A desktop window: yes. The same code on a phone: no (until a key is pressed).
  bool keyboardExpected() const override;
  // The clipboard, both ways.
  std::string offerBackupCode(const std::string& code) override;
  bool requestRestoreCode(std::string& code) override;
  void paste() override;

 private:
  std::shared_ptr<WindowState> window_;
  std::string dataDir_;
  bool printUrls_;
  std::string deviceId_;
};

// The device id kept in `device-id` in the data directory: 32 upper-case hex digits of a
// random value, made on first use. Without a usable directory the id lasts for this run.
std::string loadOrCreateDeviceId(const std::string& dataDir);

}  // namespace eng::sdl
