#pragma once
// The browser platform: the page's canvas (#canvas) with a WebGL 2 context and the
// renderer, touch / mouse / key input from html5.h callbacks, and the canvas size.
// Translates the page's events into engine input and nothing else. As the game's
// platform (engine/platform.h) it brings browser storage, fetch and OpenAL, and no threads.
//
// Sizes: the canvas fills the page in CSS pixels; its drawing buffer has CSS size x
// device pixel ratio, the ratio capped at kMaxPixelRatio (a phone at 3x would fill 2.25
// times the pixels for no visible gain). Screen pixels are drawing-buffer pixels, origin
// bottom-left; touch positions arrive in CSS pixels from the canvas's top-left corner.
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input.h"
#include "engine/platform.h"
#include "engine/render/renderer.h"

namespace eng::gles {
class GlesRenderer;
}

namespace eng::web {

class WebPlatform : public Platform {
 public:
  static constexpr double kMaxPixelRatio = 2.0;

  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Sizes the canvas, makes the WebGL 2 context and the renderer, registers the input
  // callbacks (feeding `input`). False with a reason when WebGL 2 is not available.
  bool open(Input& input, std::string& error);
  Renderer* renderer() override;

  std::unique_ptr<SettingsStore> openSettings() override;
  std::unique_ptr<HttpClient> openHttp() override;
  bool threads() const override { return false; }
  bool open(std::string& error) override;  // feeding the engine's input
  std::unique_ptr<Services> makeServices() override;
  // Browsers start sound only after a user gesture: the context waits, suspended, and
  // each touch, click or key asks it to resume.
  std::unique_ptr<AudioBackend> openAudio() override;
  // Events arrive through callbacks; this follows the page's size.
  bool pollEvents(Input&) override;
  // A hidden <input> over the field, focused: the phone's keyboard, paste.
  void textInput(bool on, glm::vec2 areaMin, glm::vec2 areaSize) override;
  bool setScreenSize(int, int) override { return false; }  // the browser's to choose
  bool screenshot(const std::string&, std::string& error) override;

  // Follows the page's size (rotation, resize, zoom): call once per frame before drawing.
  void updateSize();
  glm::ivec2 size() const { return size_; }        // drawing-buffer pixels
  glm::dvec2 cssSize() const { return cssSize_; }  // CSS pixels
  // Drawing-buffer pixels per CSS pixel.
  double pixelRatio() const;

  // Canvas pixels (origin bottom-left) <-> CSS pixels (origin top-left).
  glm::vec2 cssToPixels(double x, double y) const;

  // Called with each new touch, click or key (the browser's user gestures).
  void setGestureHandler(void (*handler)()) { gesture_ = handler; }
  bool contextLost() const { return contextLost_; }

 private:
  struct Callbacks;
  int allocatePointer();
  void releaseAll();
  void tellAway();  // the input's away state from the page's
  void pollPads();

  Input* input_ = nullptr;
  std::unique_ptr<gles::GlesRenderer> renderer_;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  glm::ivec2 size_{0};
  glm::dvec2 cssSize_{0};
  std::map<long, int> touches_;  // browser touch identifier -> engine pointer id
  int mousePointer_ = -1;        // the mouse acts as a finger while its button is down
  struct PadSample {
    unsigned held = 0;  // a bit per PadButton
    double x = 0, y = 0;
  };
  std::map<int, PadSample> pads_;  // gamepad index -> its last poll
  glm::vec2 mouseLast_{0};
  void (*gesture_)() = nullptr;
  bool contextLost_ = false;
  bool loggedBackground_ = false;
  bool hidden_ = false, blurred_ = false;  // the page is hidden, the window lost focus
  int pageHides_ = 0;
  bool textInput_ = false;
};

}  // namespace eng::web
