/*
 * Passes the window work to the SDL object and supplies the settings store, HTTP client and sound
 * around it. pollEvents() compares the window's visibility with the last poll and keeps a return
 * from hidden in uncovered_ until takeRedrawRequest() hands it over once. Sizes left at 0 are read
 * from the config in open(), so the config must be loaded by then.
 */
#include "platform/sdl/window_platform.h"

#include "engine/config.h"
#include "engine/log.h"
#include "platform/native/curl_http_client.h"
#include "platform/native/sqlite_settings_store.h"
#include "platform/openal/openal_audio_backend.h"
#include "platform/sdl/openal_library.h"

namespace eng::sdl {

std::unique_ptr<SettingsStore> WindowPlatform::openSettings() { return ::platform::openSettingsStore(dataDir_); }

std::unique_ptr<HttpClient> WindowPlatform::openHttp() { return std::make_unique<::platform::CurlHttpClient>(); }

bool WindowPlatform::open(std::string& error) {
  WindowOptions o = options_;
  if (o.width <= 0) o.width = config().getInt("window.width");
  if (o.height <= 0) o.height = config().getInt("window.height");
  return sdl_.open(o, error);
}

std::unique_ptr<Services> WindowPlatform::makeServices() { return sdl_.makeServices(dataDir_, scripted_); }

std::unique_ptr<AudioBackend> WindowPlatform::openAudio() {
  std::string error;
  const ::platform::AlApi* al = loadOpenAl(error);
  if (!al) {
    logError(error + "; running silent");
    return nullptr;  // the engine's silent backend
  }
  return std::make_unique<::platform::OpenALAudioBackend>(*al);
}

bool WindowPlatform::pollEvents(Input& input) {
  if (!sdl_.pumpEvents(input)) return false;
  const bool shown = sdl_.shown();
  // Stays set through further polls: hidden, shown, hidden again before the next take still
  // reports one uncovering.
  uncovered_ = uncovered_ || (shown && !shown_);
  shown_ = shown;
  return true;
}

bool WindowPlatform::takeRedrawRequest() {
  const bool uncovered = uncovered_;
  uncovered_ = false;
  // The SDL call stands first so that || cannot skip it, which would leave its own request pending
  // for another frame.
  return sdl_.takeRedrawRequest() || uncovered;
}

bool WindowPlatform::setScreenSize(int width, int height) {
  sdl_.setWindowSize(width, height);
  return true;
}

}  // namespace eng::sdl
