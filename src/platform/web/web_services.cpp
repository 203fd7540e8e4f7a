#include "platform/web/web_services.h"

#include <emscripten.h>

#include <cctype>
#include <cmath>

#include "engine/http.h"
#include "engine/log.h"
#include "platform/web/browser_storage.h"
#include "platform/web/web_platform.h"

namespace {

// clang-format off
EM_JS(int, corridors_coarse_pointer, (), {
  try {
    return window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// clang-format off
EM_JS(void, corridors_open_url, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener');
});
// clang-format on

// Only once the page has had a gesture (browsers refuse before and warn), and only where
// there is a vibrator at all.
// clang-format off
EM_JS(void, corridors_vibrate, (const int* p, int n), {
  var u = navigator.userActivation;
  if (navigator.vibrate && (!u || u.hasBeenActive)) try { navigator.vibrate([].slice.call(HEAP32, p >> 2, (p >> 2) + n)); } catch (e) {}
});

// The screen wake lock while wanted; the browser drops it whenever the page is hidden, so
// it is asked for again when the page shows.
EM_JS(void, corridors_keep_screen_on, (int on), {
  var w = Module.wake, l = navigator.wakeLock;
  if (!l) return;
  if (!w) {
    w = Module.wake = {};
    document.addEventListener('visibilitychange', function() { w.ask(); });
    w.ask = function() {
      if (w.on && !w.lock && document.visibilityState == 'visible')
        l.request('screen').then(function(k) {
          if (!w.on || w.lock) return k.release();
          w.lock = k;
          k.addEventListener('release', function() { if (w.lock == k) w.lock = null; });
        }, function() {});
    };
  }
  w.on = on;
  if (on) w.ask(); else if (w.lock) { w.lock.release(); w.lock = null; }
});
// clang-format on

// 128 random bits from the browser's cryptographic source.
// clang-format off
EM_JS(void, corridors_random_words, (unsigned* out, int count), {
  var a = new Uint32Array(count);
  window.crypto.getRandomValues(a);
  for (var i = 0; i < count; ++i) HEAPU32[(out >> 2) + i] = a[i];
});
// clang-format on

// The browser's clock in milliseconds since 1970 UTC, as its Date sees it.
// clang-format off
EM_JS(double, corridors_date_now, (), {
  return Date.now();
});
// clang-format on

// clang-format off
EM_JS(int, corridors_media_matches, (const char* query), {
  try {
    return window.matchMedia(UTF8ToString(query)).matches ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
EM_JS(int, corridors_access_call, (const char* what, const char* text), {
  var a = window.corridorsAccess;
  var f = a && a[UTF8ToString(what)];
  if (!f) return 0;
  f(text ? UTF8ToString(text) : String());
  return 1;
});
// clang-format on

constexpr const char* kDeviceIdKey = "corridors/device-id";

// Accepts just the form made below, so a damaged or lower-case id in storage is replaced by a new
// one.
bool validId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::islower(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string loadOrCreateDeviceId() {
  std::string id;
  if (eng::web::BrowserStorage::get(kDeviceIdKey, id) && validId(id)) return id;
  unsigned words[4] = {};
  corridors_random_words(words, 4);
  static const char* hex = "0123456789ABCDEF";
  id.clear();
  // Takes each word from its highest four bits down and keeps leading zeros: 0x1F becomes
  // 0000001F.
  for (unsigned v : words)
    for (int k = 0; k < 8; ++k) id += hex[(v >> (28 - 4 * k)) & 15];
  std::string error;
  if (eng::web::BrowserStorage::available() && !eng::web::BrowserStorage::set(kDeviceIdKey, id, error))
    eng::logError("cannot store the device id (" + error + "); it lasts for this visit");
  return id;
}

}  // namespace

namespace eng::web {

// cssPixelsPerInch_ is computed from coarsePointer_, so the class must keep declaring
// coarsePointer_ first.
WebServices::WebServices(const WebPlatform& platform)
    : platform_(platform),
      coarsePointer_(corridors_coarse_pointer() != 0),
      cssPixelsPerInch_(coarsePointer_ ? 160.0f : 96.0f) {
  deviceId_ = loadOrCreateDeviceId();
}

glm::ivec2 WebServices::screenSize() const { return platform_.size(); }

// A touch screen at pixel ratio 2 gives 320, a desktop monitor at ratio 1 gives 96.
float WebServices::dpi() const { return static_cast<float>(platform_.pixelRatio()) * cssPixelsPerInch_; }

void WebServices::vibrate(const std::vector<int>& pattern) {
  if (!pattern.empty()) corridors_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

void WebServices::keepScreenOn(bool on) { corridors_keep_screen_on(on ? 1 : 0); }

void WebServices::openUrl(const std::string& url) {
  // Addresses come from settings and the promotion feed: nothing but web pages.
  if (!isHttpUrl(url)) {
    logError("not opening " + url + ": only http and https addresses are opened");
    return;
  }
  corridors_open_url(url.c_str());
}

bool WebServices::prefersReducedMotion() const {
  return corridors_media_matches("(prefers-reduced-motion: reduce)") != 0;
}

bool WebServices::prefersMoreContrast() const { return corridors_media_matches("(prefers-contrast: more)") != 0; }

void WebServices::progressWorthKeeping() { corridors_access_call("keep", nullptr); }

void WebServices::paste() { corridors_access_call("paste", nullptr); }

void WebServices::announce(const std::string& text) { corridors_access_call("say", text.c_str()); }

std::int64_t WebServices::unixTime() const {
  // Rounds down on both sides of 1970: -500 ms gives -1, where a bare cast would give 0.
  return static_cast<std::int64_t>(std::floor(corridors_date_now() / 1000.0));
}

}  // namespace eng::web
