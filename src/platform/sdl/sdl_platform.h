#pragma once
// The desktop (and SDL phone) platform: window, GL ES 3 context and renderer, touch /
// mouse / key input, device services. Translates OS events into engine input and nothing
// else. Without a display SDL falls back to its off-screen driver: frames render, no input.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input.h"
#include "engine/render/renderer.h"
#include "engine/services.h"

namespace eng::gles {
class GlesRenderer;
}

namespace eng::sdl {

struct WindowOptions {
  int width = 720, height = 1280;
  std::string title = "Corridors";
  int samples = -1;  // multisampling; 0 none; -1: 4x on a GPU, none on a software renderer
  // Tried; some drivers refuse (Xvfb's does): then swapWaits() is false and whoever runs
  // the frames must pace them.
  bool vsync = true;
  // Frames stay readable after a swap (drawn off-screen and copied): screenshots, tests.
  bool readableFrames = true;
};

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();  // closes
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Starts SDL video, opens a resizable window with a GL ES 3.0 context and makes the
  // renderer. False with a reason when any step fails (everything is undone).
  bool open(const WindowOptions& options, std::string& error);
  bool isOpen() const;
  // Feeds this frame's OS events to `input`. False once the window has been closed.
  bool pumpEvents(Input& input);
  // A text field has the keyboard (areas in drawable pixels, origin bottom-left): SDL's
  // text input on, its rectangle for an IME's candidates.
  void setTextInput(bool on, glm::vec2 areaMin, glm::vec2 areaSize);
  // The clipboard's text as typed text (Ctrl+V or Cmd+V while a field has the keyboard).
  void pasteInto(Input& input);
  // Waits up to `seconds` for an OS event, leaving it queued for pumpEvents.
  void waitForEvent(double seconds);
  Renderer* renderer();
  gles::GlesRenderer* glesRenderer();
  // Screen size (drawable pixels), DPI, URL opening, device id, data directory. The
  // services stay safe to call after close() (they report the last known size).
  std::unique_ptr<Services> makeServices(const std::string& dataDir, bool printUrlsInsteadOfOpening);
  void present();              // swaps the window's buffers
  bool swapWaits() const;      // the swap waits for the display (vsync took)
  double refreshRate() const;  // of the window's display, Hz; 60 when it does not say
  bool shown() const;          // false while hidden or minimised
  // Whether the window asked to be drawn again (uncovered, shown, resized) since the last call.
  bool takeRedrawRequest();
  double now() const;  // seconds, monotonic
  void setWindowSize(int width, int height);
  glm::ivec2 drawableSize() const;
  // The last rendered frame as a PNG file.
  bool savePng(const std::string& path, std::string& error);
  void close();

  static std::string defaultDataDir();  // SDL's per-user data directory; empty if none

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
