#pragma once
// A new platform starts as a copy of this file (platform/NAME/NAME_platform.{h,cpp}):
// fill in what the device has, leave the rest as it is here. As written it is the least
// a platform can be: no window, no renderer, no sound, no network, no threads, progress
// kept in memory; the game still runs on it (a test starts one). Nothing here is
// built into the program.
//
// What it skips it says once, as a player's missing feature would show in the log.
#include <ctime>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/platform.h"

namespace eng::templ {

class TemplatePlatform : public Platform {
 public:
  // The device's key-value storage, written at each change. Here: memory, gone at exit.
  std::unique_ptr<SettingsStore> openSettings() override { return std::make_unique<MemorySettingsStore>(); }
  // The device's HTTP client, polled once a frame. Null: every download fails at once.
  std::unique_ptr<HttpClient> openHttp() override { return nullptr; }
  // With threads, sound clips and textures are made in the background; without, a frame
  // at a time.
  bool threads() const override { return false; }

  // The window and its GL ES 3 context; make the renderer here (platform/gles draws any
  // GL ES 3 context). False with a reason when it cannot be made.
  bool open(std::string&) override {
    logInfo("platform: no window here; frames are not drawn");
    return true;
  }
  // Screen size in pixels and DPI, URL opening, a device id, the data directory.
  // Here: a recording stand-in with the system's wall clock.
  std::unique_ptr<Services> makeServices() override {
    auto s = std::make_unique<RecordingServices>();
    s->clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    return s;
  }
  Renderer* renderer() override { return nullptr; }
  // The device's sound (platform/openal where OpenAL exists). Null: the game runs silent.
  std::unique_ptr<AudioBackend> openAudio() override {
    logInfo("platform: no sound device; the game runs silent");
    return nullptr;
  }

  // Translate this frame's OS events into `input` (touches with the origin bottom-left,
  // keys) and nothing else. False when the user closed the game.
  bool pollEvents(Input&) override { return true; }
  // A text field wants the keyboard: show the device's on-screen one while `on` and hand
  // what it types to Input::typeText. Here: no keyboard, nothing to do.
  void textInput(bool, glm::vec2, glm::vec2) override {}
  // Where the window can hide: return null from frameRenderer() meanwhile; where it can
  // lose its picture: say so in takeRedrawRequest(). present() swaps the buffers.

  bool setScreenSize(int, int) override { return false; }
  bool screenshot(const std::string&, std::string& error) override {
    error = "screenshot needs a renderer that keeps its frames";
    return false;
  }
  // close(): undo open(), after the engine let go of the renderer, services and audio.
};

}  // namespace eng::templ
