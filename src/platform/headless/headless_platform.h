#pragma once
// The headless platform: no window, no GPU, no sound device. Frames are recorded, not
// shown (RecordingRenderer); input comes from whoever drives the frames (a script);
// the screen is 720 x 1280 until told otherwise; URLs are printed, never opened.
// Progress goes to settings.db in the data directory as in the window.
#include <string>

#include "engine/platform.h"
#include "platform/headless/recording_renderer.h"

namespace eng::headless {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  std::unique_ptr<SettingsStore> openSettings() override;
  std::unique_ptr<HttpClient> openHttp() override;
  bool threads() const override { return true; }
  bool open(std::string&) override { return true; }
  std::unique_ptr<Services> makeServices() override;
  Renderer* renderer() override { return &renderer_; }
  std::unique_ptr<AudioBackend> openAudio() override { return nullptr; }
  bool pollEvents(Input&) override { return true; }  // the script feeds input itself
  bool setScreenSize(int width, int height) override;
  bool screenshot(const std::string& path, std::string& error) override;

  const RecordingRenderer& recorder() const { return renderer_; }

 private:
  std::string dataDir_;
  RecordingRenderer renderer_;
};

}  // namespace eng::headless
