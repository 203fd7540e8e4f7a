// Sections: keys | browser callbacks | opening | HTTP and audio | events, away and pads | sizes and
// pointers
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/gles/gles_renderer.h"
#include "platform/openal/openal_audio_backend.h"
#include "platform/web/browser_image_decoder.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/web_services.h"
#include "platform/web/web_settings_store.h"

namespace eng::web {

namespace {

// clang-format off
EM_JS(void, corridors_watch_pagehide, (), {
  Module.corridorsPageHides = 0;
  window.addEventListener('pagehide', function() { Module.corridorsPageHides++; });
});
EM_JS(int, corridors_pagehide_count, (), { return Module.corridorsPageHides | 0; });

// A text field has the keyboard: web/access.js puts its <input> over it (CSS pixels).
EM_JS(void, corridors_text_input, (int on, double x, double y, double w, double h), {
  var a = window.corridorsAccess;
  if (a && a.textInput) a.textInput(on, x, y, w, h);
});
// clang-format on

constexpr const char* kCanvas = "#canvas";
constexpr int kSamples = 4;  // the canvas's own multisampling, resolved by the browser

bool keyFromBrowser(const char* key, Key& out) {
  static const struct {
    const char* name;
    Key key;
  } keys[] = {
      {"w", Key::W},
      {"W", Key::W},
      {"a", Key::A},
      {"A", Key::A},
      {"s", Key::S},
      {"S", Key::S},
      {"d", Key::D},
      {"D", Key::D},
      {"q", Key::Q},
      {"Q", Key::Q},
      {"e", Key::E},
      {"E", Key::E},
      {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down},
      {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right},
      {" ", Key::Space},
      {"Escape", Key::Escape},
      {"u", Key::U},
      {"U", Key::U},
      {"Backspace", Key::Backspace},
      {"Enter", Key::Return},
  };
  for (auto& k : keys)
    if (std::strcmp(key, k.name) == 0) {
      out = k.key;
      return true;
    }
  return false;
}
}  // namespace

// html5.h callbacks. They run inside the browser's event handlers, so a gesture handler
// called from here counts as a user gesture (audio may start).
struct WebPlatform::Callbacks {
  static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    if (!p.input_) return EM_FALSE;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      // The event lists the other fingers too; acting on unchanged ones would repeat their moves
      // or lift fingers that are still down.
      if (!t.isChanged) continue;
      const glm::vec2 pos = p.cssToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
      auto it = p.touches_.find(t.identifier);
      switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
          // A finger already known keeps its pointer; a second down would take another id and lose
          // track of the first.
          if (it != p.touches_.end()) break;
          {
            const int id = p.allocatePointer();
            p.touches_[t.identifier] = id;
            p.input_->pointerDown(id, pos);
            break;
          }
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
          if (it != p.touches_.end()) p.input_->pointerMove(it->second, pos);
          break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
          // Unknown here when releaseAll() has already cancelled the finger; its late end is then
          // ignored.
          if (it == p.touches_.end()) break;
          p.input_->pointerUp(it->second, pos);
          p.touches_.erase(it);
          break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
          if (it == p.touches_.end()) break;
          p.input_->pointerCancel(it->second);
          p.touches_.erase(it);
          break;
        default: break;
      }
    }
    // Called once per event, after the pointers are updated. Moves and cancels do not count as
    // gestures.
    if ((type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHSTART) && p.gesture_) p.gesture_();
    // Handled: no page scrolling or zooming, and no emulated mouse events after it.
    return EM_TRUE;
  }

  static EM_BOOL mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    if (!p.input_) return EM_FALSE;
    const glm::vec2 pos = p.cssToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // One left-button press at a time: mousePointer_ is -1 while the button is up, and other
        // buttons leave it alone.
        if (e->button != 0 || p.mousePointer_ >= 0) break;
        p.mousePointer_ = p.allocatePointer();
        p.mouseLast_ = pos;
        p.input_->pointerDown(p.mousePointer_, pos);
        if (p.gesture_) p.gesture_();
        break;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (p.mousePointer_ < 0) break;
        p.mouseLast_ = pos;
        p.input_->pointerMove(p.mousePointer_, pos);
        break;
      case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button != 0 || p.mousePointer_ < 0) break;
        p.input_->pointerUp(p.mousePointer_, pos);
        p.mousePointer_ = -1;
        if (p.gesture_) p.gesture_();
        break;
      case EMSCRIPTEN_EVENT_MOUSELEAVE:  // the button may come up outside the page
        if (p.mousePointer_ < 0) break;
        // Lifts at the last position recorded by a press or move, since the leave event's own
        // position can lie outside the canvas.
        p.input_->pointerUp(p.mousePointer_, p.mouseLast_);
        p.mousePointer_ = -1;
        break;
      default: break;
    }
    return EM_TRUE;
  }

  static EM_BOOL key(int, const EmscriptenKeyboardEvent* e, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    if (!p.input_) return EM_FALSE;
    if (p.gesture_) p.gesture_();
    // Browser shortcuts (reload, zoom, ...) stay the browser's.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    Key k;
    if (!keyFromBrowser(e->key, k)) return EM_FALSE;
    // Typing into the field's <input>: characters and Backspace come from its input events.
    const bool types = p.textInput_ && k != Key::Return && k != Key::Left && k != Key::Right && k != Key::Escape;
    if (!e->repeat && !(p.textInput_ && k == Key::Backspace)) p.input_->keyDown(k);
    return types ? EM_FALSE : EM_TRUE;  // arrows and space do not scroll the page
  }

  static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    p.hidden_ = e->hidden;
    p.tellAway();
    if (!e->hidden) return EM_FALSE;
    // Every settings write is already stored; a finger held while the page goes away
    // would never lift.
    p.releaseAll();
    if (!p.loggedBackground_) logInfo("the page went to the background");
    p.loggedBackground_ = true;
    return EM_FALSE;
  }

  static EM_BOOL blur(int, const EmscriptenFocusEvent*, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    p.releaseAll();
    p.blurred_ = true;
    p.tellAway();
    return EM_FALSE;
  }

  static EM_BOOL focus(int, const EmscriptenFocusEvent*, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    p.blurred_ = false;
    p.tellAway();
    return EM_FALSE;
  }

  static EM_BOOL contextLost(int, const void*, void* user) {
    auto& p = *static_cast<WebPlatform*>(user);
    if (!p.contextLost_) logError("the WebGL context was lost");
    p.contextLost_ = true;
    return EM_TRUE;
  }
};

WebPlatform::WebPlatform() = default;

WebPlatform::~WebPlatform() {
  // Goes first because the registered callbacks hold a pointer to this object. It removes every
  // listener set through html5.h, not just the ones from open().
  emscripten_html5_remove_all_event_listeners();
  if (context_ > 0) {
    // The renderer is destroyed while its context is current and still exists, so that GL calls
    // made during its clean-up have somewhere to go.
    emscripten_webgl_make_context_current(context_);
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
  }
}

bool WebPlatform::open(Input& input, std::string& error) {
  updateSize();
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 2;
  a.minorVersion = 0;
  // The renderer draws straight into the canvas, which brings depth and multisampling.
  a.alpha = EM_FALSE;
  a.depth = EM_TRUE;
  a.stencil = EM_FALSE;
  a.antialias = kSamples > 0 ? EM_TRUE : EM_FALSE;
  a.preserveDrawingBuffer = EM_FALSE;
  a.failIfMajorPerformanceCaveat = EM_FALSE;  // a software renderer still plays
  a.enableExtensionsByDefault = EM_TRUE;
  context_ = emscripten_webgl_create_context(kCanvas, &a);
  if (context_ <= 0) {
    context_ = 0;
    error = "WebGL 2 is not available";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  renderer_ = std::make_unique<gles::GlesRenderer>();
  if (!renderer_->init(nullptr, kSamples, error)) {
    error = "cannot start the renderer: " + error;
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
    return false;
  }
  renderer_->setReadableFrames(false);

  input_ = &input;
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, &Callbacks::touch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, &Callbacks::touch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, &Callbacks::touch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, &Callbacks::touch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, &Callbacks::mouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, &Callbacks::mouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, &Callbacks::mouse);
  emscripten_set_mouseleave_callback(kCanvas, this, EM_FALSE, &Callbacks::mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Callbacks::key);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &Callbacks::visibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Callbacks::blur);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &Callbacks::focus);
  corridors_watch_pagehide();
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, &Callbacks::contextLost);
  return true;
}

Renderer* WebPlatform::renderer() { return renderer_.get(); }

std::unique_ptr<SettingsStore> WebPlatform::openSettings() { return WebSettingsStore::open(); }

std::unique_ptr<HttpClient> WebPlatform::openHttp() {
  Engine::get().setImageDecoder(&decodeInBrowser);  // pictures decode in the page's worker
  return std::make_unique<FetchHttpClient>();
}

bool WebPlatform::open(std::string& error) { return open(Engine::get().input(), error); }

std::unique_ptr<Services> WebPlatform::makeServices() { return std::make_unique<WebServices>(*this); }

std::unique_ptr<AudioBackend> WebPlatform::openAudio() {
  ::platform::AlApi al;  // emscripten's own OpenAL: nothing to look up
  std::string unused;
  al.load(nullptr, unused);
  return std::make_unique<::platform::OpenALAudioBackend>(al);
}

void WebPlatform::textInput(bool on, glm::vec2 areaMin, glm::vec2 areaSize) {
  // Asked again each frame while on: a tap elsewhere on the page may have taken the focus.
  if (!on && !textInput_) return;
  textInput_ = on;
  const double r = pixelRatio();
  corridors_text_input(on, areaMin.x / r, (size_.y - areaMin.y - areaSize.y) / r, areaSize.x / r, areaSize.y / r);
}

// What the text field's <input> typed (web/access.js), a character at a time; 8 is Backspace.
extern "C" EMSCRIPTEN_KEEPALIVE void corridors_type(int c) {
  Input& in = Engine::get().input();
  if (c == 8) return in.keyDown(Key::Backspace);
  char s[5] = {};
  if (c < 0x80) {
    s[0] = static_cast<char>(c);
  } else if (c < 0x800) {
    s[0] = static_cast<char>(0xC0 | (c >> 6));
    s[1] = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s[0] = static_cast<char>(0xE0 | (c >> 12));
    s[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s[2] = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    s[0] = static_cast<char>(0xF0 | (c >> 18));
    s[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s[3] = static_cast<char>(0x80 | (c & 0x3F));
  }
  in.typeText(s);
}

bool WebPlatform::pollEvents(Input&) {
  updateSize();
  // A page put away in the back-forward cache (pagehide) may come back without a
  // visibility change of its own.
  if (const int hides = corridors_pagehide_count(); hides != pageHides_) {
    pageHides_ = hides;
    if (input_) input_->setAway(true);
    tellAway();
  }
  pollPads();
  return true;
}

void WebPlatform::tellAway() {
  if (input_) input_->setAway(hidden_ || blurred_);
}

// The Gamepad API has no button events: each frame's sample is compared with the last.
// Buttons by the standard mapping's places.
void WebPlatform::pollPads() {
  if (!input_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  static const int kStandard[] = {12, 13, 14, 15, 0, 1, 2, 3, 9, 4, 5};  // in PadButton order
  const int count = std::min(emscripten_get_num_gamepads(), 8);
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent g;
    if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) {
      pads_.erase(i);
      continue;
    }
    unsigned held = 0;
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
      if (kStandard[b] < g.numButtons && g.digitalButton[kStandard[b]]) held |= 1u << b;
    const bool known = pads_.count(i) > 0;
    PadSample& last = pads_[i];
    const unsigned before = known ? last.held : held;  // held when it appeared: no press
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
      if ((held & (1u << b)) && !(before & (1u << b))) input_->padDown(static_cast<PadButton>(b));
    last.held = held;
    // Only a stick that moved speaks, so a resting second pad does not undo the first.
    const double x = g.numAxes >= 2 ? g.axis[0] : 0, y = g.numAxes >= 2 ? g.axis[1] : 0;
    if (!(x == last.x && y == last.y)) input_->padStick(static_cast<float>(x), static_cast<float>(y));
    last.x = x;
    last.y = y;
  }
}

bool WebPlatform::screenshot(const std::string&, std::string& error) {
  error = "screenshot needs the window (this is the page)";
  return false;
}

void WebPlatform::updateSize() {
  double w = 0, h = 0;
  // Written as !(w > 0) so that a NaN is turned away along with zero and negative sizes.
  if (emscripten_get_element_css_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || !(w > 0) || !(h > 0))
    return;  // hidden or not laid out: keep the last size
  // Bounds the pixel count. A ratio of 0.25 on a page zoomed far out counts as 0.5, so a canvas
  // 301 CSS pixels wide gets lround(150.5) = 151 pixels.
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, kMaxPixelRatio);
  const int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
  // Stored even when the pixel size is unchanged: rounding can hide a small layout change that
  // cssToPixels() still needs.
  cssSize_ = {w, h};
  // Setting a canvas's size clears it and reallocates its buffers, even to the same value, so this
  // is skipped unless the size differs.
  if (pw == size_.x && ph == size_.y) return;
  emscripten_set_canvas_element_size(kCanvas, pw, ph);
  size_ = {pw, ph};
}

double WebPlatform::pixelRatio() const { return cssSize_.x > 0 ? size_.x / cssSize_.x : 1.0; }

glm::vec2 WebPlatform::cssToPixels(double x, double y) const {
  if (!(cssSize_.x > 0) || !(cssSize_.y > 0)) return {0, 0};
  const double sx = size_.x / cssSize_.x, sy = size_.y / cssSize_.y;
  // Scales each axis and flips y to a bottom-left origin. With 400 x 200 CSS pixels shown as 800 x
  // 400, the point (10, 20) becomes (20, 400 - 40) = (20, 360).
  return {static_cast<float>(x * sx), static_cast<float>(size_.y - y * sy)};
}

// Only picks the id; the caller must store it in touches_ or mousePointer_ before asking again, or
// the same one comes back. With 0 and 1 down, lifting 0 makes 0 the next id.
int WebPlatform::allocatePointer() {
  // The lowest free id, so the first finger (or the mouse) is 0.
  auto used = [&](int id) {
    if (id == mousePointer_) return true;
    for (auto& kv : touches_)
      if (kv.second == id) return true;
    return false;
  };
  int id = 0;
  while (used(id)) ++id;
  return id;
}

// Cancels every held pointer and forgets it, for when the page is hidden or loses focus and the
// real release may never arrive. Calling it again does nothing, so both events may fire for one
// switch.
void WebPlatform::releaseAll() {
  if (!input_) return;
  for (auto& kv : touches_) input_->pointerCancel(kv.second);
  touches_.clear();
  if (mousePointer_ >= 0) input_->pointerCancel(mousePointer_);
  mousePointer_ = -1;
}

}  // namespace eng::web
