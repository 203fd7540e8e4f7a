/*
 * Supplies a headless run with the native SQLite store, curl client and system clock, and with a
 * RecordingServices that stands in for a window's services.
 */
#include "platform/headless/headless_platform.h"

#include "engine/engine.h"
#include "platform/native/curl_http_client.h"
#include "platform/native/sqlite_settings_store.h"
#include "platform/native/system_clock.h"

namespace eng::headless {

std::unique_ptr<SettingsStore> HeadlessPlatform::openSettings() { return ::platform::openSettingsStore(dataDir_); }

std::unique_ptr<HttpClient> HeadlessPlatform::openHttp() { return std::make_unique<::platform::CurlHttpClient>(); }

std::unique_ptr<Services> HeadlessPlatform::makeServices() {
  auto services = std::make_unique<RecordingServices>();
  services->dir = dataDir_;
  services->printUrls = true;
  services->clock = ::platform::systemUnixTime;
  return services;
}

// The size is kept in the engine's current services, not here, so this works only while those are
// a RecordingServices, as makeServices() builds; for other services the cast gives null and
// nothing changes.
bool HeadlessPlatform::setScreenSize(int width, int height) {
  auto* s = dynamic_cast<RecordingServices*>(&Engine::get().services());
  if (!s) return false;
  s->size = {width, height};
  return true;
}

bool HeadlessPlatform::screenshot(const std::string&, std::string& error) {
  error = "screenshot needs the window (this run is headless)";
  return false;
}

}  // namespace eng::headless
