// Sections: window state | opening the window | events | services and presenting | pacing and
// waiting | window size and screenshots | data directory
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "engine/image.h"
#include "engine/log.h"
#include "platform/gles/gles_renderer.h"
#include "platform/sdl/sdl_api.h"
#include "platform/sdl/sdl_pads.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/window_fit.h"

namespace eng::sdl {

struct SdlPlatform::Impl {
  std::shared_ptr<WindowState> state = std::make_shared<WindowState>();
  SDL_GLContext context = nullptr;
  std::unique_ptr<gles::GlesRenderer> renderer;
  bool videoStarted = false;
  bool closed = false;
  bool swapWaits = false;
  bool hidden = false;
  bool unfocused = false, away = false;  // the window lost focus, the app went to the background
  bool redraw = true;
  bool loggedBackground = false;
  bool textInput = false;  // a text field has the keyboard
  SDL_Rect textArea{};
  SdlPads pads;
  // SDL's (touch device, finger) to our small pointer ids; the lowest free id is taken, so
  // the first finger (or the mouse) is 0.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
  std::vector<int> releasedThisPump;

  // With ids 0 and 1 held, lifting 0 and pressing a new finger in the same pump gives the new one
  // id 2; pressed in a later pump, it would get 0.
  int allocateFinger(SDL_TouchID t, SDL_FingerID f) {
    auto used = [&](int id) {
      for (auto& kv : fingers)
        if (kv.second == id) return true;
      return false;
    };
    int id = 0;
    // An id lifted in this same batch of events stays reserved until the next frame:
    // the engine still holds its ended touch then.
    while (used(id) || std::count(releasedThisPump.begin(), releasedThisPump.end(), id)) ++id;
    fingers[{t, f}] = id;
    return id;
  }

  // SDL gives finger positions as 0 to 1 with y down, the engine gets pixels with y up: in a 720 x
  // 1280 drawable, (0.5, 0.25) becomes (360, 960). Clamping keeps a drag that leaves the window on
  // its edge.
  glm::vec2 toPixels(float nx, float ny) const {
    int w = 0, h = 0;
    if (state->window) sdlApi().GL_GetDrawableSize(state->window, &w, &h);
    nx = std::min(std::max(nx, 0.0f), 1.0f);
    ny = std::min(std::max(ny, 0.0f), 1.0f);
    return glm::vec2(nx * static_cast<float>(w), (1.0f - ny) * static_cast<float>(h));
  }

  // Ids are reserved here just as on a normal lift, since the engine has yet to finish with the
  // cancelled touches.
  void cancelTouches(Input& input) {
    for (auto& [k, id] : fingers) {
      input.pointerCancel(id);
      releasedThisPump.push_back(id);
    }
    fingers.clear();
  }

  void background(Input& input, const char* why) {
    // Every settings write is already committed, so there is nothing to flush; a finger
    // held while the window goes away would never lift.
    cancelTouches(input);
    // The flag is not reset, so only the first loss of focus or move to the background is logged,
    // while touches are cancelled each time.
    if (!loggedBackground) logInfo(why);
    loggedBackground = true;
  }

  // A window, its context and the renderer; false with a reason (and nothing left open).
  bool createWindow(const WindowOptions& options, int samples, std::string& error) {
    sdlApi().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdlApi().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdlApi().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdlApi().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdlApi().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdlApi().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdlApi().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdlApi().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdlApi().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    sdlApi().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    state->window = sdlApi().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!state->window) {
      error = std::string("cannot open a window: ") + sdlApi().GetError();
      return false;
    }
    context = sdlApi().GL_CreateContext(state->window);
    if (!context) {
      error = std::string("OpenGL ES 3.0 is not available: ") + sdlApi().GetError();
      releaseWindow();
      return false;
    }
    sdlApi().GL_MakeCurrent(state->window, context);
    // SDL answers -1 where the driver cannot wait for the display (Xvfb).
    swapWaits = options.vsync && sdlApi().GL_SetSwapInterval(1) == 0;
    if (!options.vsync) sdlApi().GL_SetSwapInterval(0);
    renderer = std::make_unique<gles::GlesRenderer>();
    if (!renderer->init(sdlApi().GL_GetProcAddress, options.samples, error)) {
      error = "cannot start the renderer: " + error;
      releaseWindow();
      return false;
    }
    hidden = false;
    redraw = true;
    return true;
  }

  // Works on a half-built window, as each step checks its own pointer. The context is made current
  // first so that GL calls made while the renderer is destroyed reach the right context; the
  // context then goes before the window it belongs to.
  void releaseWindow() {
    if (renderer && state->window && context) sdlApi().GL_MakeCurrent(state->window, context);
    renderer.reset();
    if (context) sdlApi().GL_DeleteContext(context);
    context = nullptr;
    if (state->window) sdlApi().DestroyWindow(state->window);
    state->window = nullptr;
  }

  void shutdown() {
    pads.stop();
    releaseWindow();
    if (videoStarted) sdlApi().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted = false;
    fingers.clear();
  }
};

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}
SdlPlatform::~SdlPlatform() { close(); }

bool SdlPlatform::open(const WindowOptions& requested, std::string& error) {
  close();
  Impl& m = *impl_;
  m.closed = false;
  if (!loadSdl(error)) return false;
  // The left mouse button acts as the first finger; we read finger events only.
  sdlApi().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  sdlApi().SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (sdlApi().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start video: ") + sdlApi().GetError();
    return false;
  }
  m.videoStarted = true;
  // A size far above the display would render unseen pixels at seconds per frame.
  WindowOptions options = requested;
  SDL_Rect usable{};
  if (sdlApi().GetDisplayUsableBounds(0, &usable) == 0) {
    const glm::ivec2 size{requested.width, requested.height};
    const glm::ivec2 fitted = fitWindowSize(size, {usable.w, usable.h});
    if (fitted != size)
      logInfo("window: " + std::to_string(size.x) + " x " + std::to_string(size.y) +
              " does not fit the display's usable area (" + std::to_string(usable.w) + " x " +
              std::to_string(usable.h) + "); opening " + std::to_string(fitted.x) + " x " + std::to_string(fitted.y));
    options.width = fitted.x;
    options.height = fitted.y;
  }
  // The renderer draws straight into the window when it can: the window gets a depth
  // buffer and, where frames need not stay readable, multisampling of its own (a phone
  // then resolves at the swap instead of paying two full-screen copies).
  int windowSamples = !options.readableFrames && options.samples > 0 ? options.samples : 0;
  if (!m.createWindow(options, windowSamples, error) && windowSamples > 0 &&
      !m.createWindow(options, windowSamples = 0, error)) {
    m.shutdown();
    return false;
  }
  if (!m.state->window) {
    m.shutdown();
    return false;
  }
  // The default asks for 4x on a GPU only, known once a context runs: a window made
  // without is made again with it.
  if (!options.readableFrames && options.samples < 0 && windowSamples == 0 && m.renderer->samples() > 0) {
    WindowOptions again = options;
    again.samples = m.renderer->samples();
    std::string ignored;
    m.releaseWindow();
    if (!m.createWindow(again, again.samples, ignored) && !m.createWindow(options, 0, error)) {
      m.shutdown();
      return false;
    }
  }
  m.renderer->setReadableFrames(options.readableFrames);
  m.state->lastSize = drawableSize();
  const char* driver = sdlApi().GetCurrentVideoDriver();
  if (driver && std::string(driver) == "offscreen") logInfo("no display: drawing off-screen, no input");
  m.pads.start();
  // A desktop SDL starts with text input on; the game turns it on while a field has the keyboard.
  sdlApi().StopTextInput();
  m.textInput = false;
  return true;
}

bool SdlPlatform::isOpen() const { return impl_->state->window != nullptr; }

bool SdlPlatform::pumpEvents(Input& input) {
  Impl& m = *impl_;
  if (!m.state->window) return false;
  m.releasedThisPump.clear();
  SDL_Event e;
  while (sdlApi().PollEvent(&e)) {
    if (m.pads.handle(e, input)) continue;
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: m.closed = true; break;
      case SDL_APP_WILLENTERBACKGROUND:
        m.background(input, "the app went to the background");
        m.away = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND: m.away = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: m.closed = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            m.background(input, "the window lost focus");
            m.unfocused = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: m.unfocused = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.state->lastSize = drawableSize();
            m.redraw = true;
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED: m.hidden = true; break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            m.hidden = false;
            m.redraw = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED: m.redraw = true; break;
          default: break;
        }
        break;
      case SDL_FINGERDOWN: {
        auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
        if (m.fingers.count(key)) break;
        input.pointerDown(m.allocateFinger(key.first, key.second), m.toPixels(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERMOTION: {
        auto it = m.fingers.find({e.tfinger.touchId, e.tfinger.fingerId});
        if (it != m.fingers.end()) input.pointerMove(it->second, m.toPixels(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERUP: {
        auto it = m.fingers.find({e.tfinger.touchId, e.tfinger.fingerId});
        if (it == m.fingers.end()) break;
        input.pointerUp(it->second, m.toPixels(e.tfinger.x, e.tfinger.y));
        m.releasedThisPump.push_back(it->second);
        m.fingers.erase(it);
        break;
      }
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        static const std::pair<SDL_Keycode, Key> keys[] = {
            {SDLK_w, Key::W},
            {SDLK_a, Key::A},
            {SDLK_s, Key::S},
            {SDLK_d, Key::D},
            {SDLK_q, Key::Q},
            {SDLK_e, Key::E},
            {SDLK_UP, Key::Up},
            {SDLK_DOWN, Key::Down},
            {SDLK_LEFT, Key::Left},
            {SDLK_RIGHT, Key::Right},
            {SDLK_SPACE, Key::Space},
            {SDLK_ESCAPE, Key::Escape},
            {SDLK_AC_BACK, Key::Escape},  // a phone's back button
            {SDLK_u, Key::U},
            {SDLK_BACKSPACE, Key::Backspace},
            {SDLK_RETURN, Key::Return},
            {SDLK_KP_ENTER, Key::Return},
        };
        for (auto& [code, key] : keys)
          if (e.key.keysym.sym == code) input.keyDown(key);
        if (m.textInput && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) pasteInto(input);
        break;
      }
      case SDL_TEXTINPUT:
        if (m.textInput) input.typeText(e.text.text);
        break;
      default:
        // Mouse events are ignored: with the mouse-as-touch hint the same presses also
        // arrive as finger events, and touch screens send synthetic mouse events too.
        break;
    }
  }
  // The game pauses an attempt while its window cannot be played in.
  input.setAway(m.away || m.unfocused || m.hidden);
  return !m.closed;
}

void SdlPlatform::setTextInput(bool on, glm::vec2 areaMin, glm::vec2 areaSize) {
  Impl& m = *impl_;
  if (!m.state->window) return;
  // SDL's rectangle is in window points from the top left; ours in drawable pixels from the bottom left.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  sdlApi().GetWindowSize(m.state->window, &ww, &wh);
  sdlApi().GL_GetDrawableSize(m.state->window, &dw, &dh);
  const float sx = dw > 0 ? static_cast<float>(ww) / static_cast<float>(dw) : 1.0f;
  const float sy = dh > 0 ? static_cast<float>(wh) / static_cast<float>(dh) : 1.0f;
  SDL_Rect r{static_cast<int>(areaMin.x * sx), static_cast<int>((static_cast<float>(dh) - areaMin.y - areaSize.y) * sy),
             static_cast<int>(areaSize.x * sx), static_cast<int>(areaSize.y * sy)};
  if (on && (!m.textInput || r.x != m.textArea.x || r.y != m.textArea.y || r.w != m.textArea.w || r.h != m.textArea.h))
    sdlApi().SetTextInputRect(&r);  // where an IME puts its candidates
  m.textArea = r;
  if (on == m.textInput) return;
  m.textInput = on;
  if (on)
    sdlApi().StartTextInput();
  else
    sdlApi().StopTextInput();
}

void SdlPlatform::pasteInto(Input& input) {
  if (!impl_->state->window) return;
  char* text = sdlApi().GetClipboardText();
  if (text) {
    input.typeText(text);
    sdlApi().free(text);
  }
}

// Owned by this object: null before open() and after close().
Renderer* SdlPlatform::renderer() { return impl_->renderer.get(); }
gles::GlesRenderer* SdlPlatform::glesRenderer() { return impl_->renderer.get(); }

std::unique_ptr<Services> SdlPlatform::makeServices(const std::string& dataDir, bool printUrlsInsteadOfOpening) {
  return std::make_unique<SdlServices>(impl_->state, dataDir, printUrlsInsteadOfOpening);
}

void SdlPlatform::present() {
  if (impl_->state->window) sdlApi().GL_SwapWindow(impl_->state->window);
}

bool SdlPlatform::swapWaits() const { return impl_->swapWaits; }

// Before video starts SDL is not asked at all; without a window, display 0 stands in. A rate of 0
// means unspecified in SDL and gives 60 too.
double SdlPlatform::refreshRate() const {
  SDL_DisplayMode mode;
  SDL_Window* w = impl_->state->window;
  if (!impl_->videoStarted) return 60.0;
  int display = w ? sdlApi().GetWindowDisplayIndex(w) : 0;
  if (display < 0 || sdlApi().GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60.0;
  return static_cast<double>(mode.refresh_rate);
}

bool SdlPlatform::shown() const {
  SDL_Window* w = impl_->state->window;
  if (!w || impl_->hidden) return false;
  // The window's current flags are checked as well as the hidden field, which changes only when
  // events are pumped.
  return (sdlApi().GetWindowFlags(w) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// Reading clears the request, so several events between two calls lead to one redraw, and a second
// caller would miss it.
bool SdlPlatform::takeRedrawRequest() {
  bool r = impl_->redraw;
  impl_->redraw = false;
  return r;
}

void SdlPlatform::waitForEvent(double seconds) {
  if (!impl_->state->window || seconds <= 0) return;
  // Whole milliseconds, rounded up: a routine due at the end of the wait is then due when it ends.
  const double ms = std::ceil(seconds * 1000.0);
  sdlApi().WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, 60000.0)));
}

// The clock's starting point is arbitrary; only differences between two results mean anything.
double SdlPlatform::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes SDL window units, while lastSize is in drawable pixels; on a high-DPI display the two
// differ, hence the fresh query.
void SdlPlatform::setWindowSize(int width, int height) {
  if (!impl_->state->window || width <= 0 || height <= 0) return;
  sdlApi().SetWindowSize(impl_->state->window, width, height);
  impl_->state->lastSize = drawableSize();
}

glm::ivec2 SdlPlatform::drawableSize() const {
  int w = 0, h = 0;
  if (impl_->state->window) sdlApi().GL_GetDrawableSize(impl_->state->window, &w, &h);
  return {w, h};
}

// The frame is read and encoded before the file is opened, so a failure in either leaves an
// existing file untouched.
bool SdlPlatform::savePng(const std::string& path, std::string& error) {
  Image img;
  if (!impl_->renderer || !impl_->renderer->readPixels(img)) {
    error = "no frame has been rendered";
    return false;
  }
  std::string png = encodePng(img);
  if (png.empty()) {
    error = "cannot encode the frame as PNG";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Flushing brings out buffered write errors before success is reported, and fails as well when
  // the file could not be opened.
  if (!out.flush()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

void SdlPlatform::close() { impl_->shutdown(); }

// Needs no window, only the SDL library. The path is copied because SDL's string must go back
// through SDL's own free; trailing slashes are cut, but a lone "/" is kept.
std::string SdlPlatform::defaultDataDir() {
  std::string error;
  if (!loadSdl(error)) {
    logError(error + "; no per-user data directory");
    return "";
  }
  char* p = sdlApi().GetPrefPath("Corridors", "corridors");
  if (!p) return "";
  std::string dir = p;
  sdlApi().free(p);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

}  // namespace eng::sdl
