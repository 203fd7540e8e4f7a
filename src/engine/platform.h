#pragma once
// The platform contract: what a way of running the game provides to the start-up and
// the frame loop (app/game_run.h), which are the same for every platform. A new
// platform copies platform/template/template_platform.h and fills it in.
//
// What a platform cannot do it skips, logging one line where a player would miss it:
// no window, no sound device, no network, no threads. It never crashes for want of one.
//
//                       window (SDL)            headless              page (browser)
//   window / context    SDL window, GL ES 3     none                  canvas, WebGL 2
//   renderer            GL ES 3                 recording (no GPU)    WebGL 2 (same GL code)
//   input events        SDL touch/mouse/keys    script commands       html5.h touch/mouse/keys
//   services            SDL: DPI, URLs, id      fixed 720 x 1280,     CSS size and DPI,
//                                               URLs printed          URLs in a new tab
//   settings store      SQLite settings.db      SQLite settings.db    browser storage
//   HTTP                libcurl, polled         libcurl, polled       fetch
//   audio               OpenAL (silent w/o      none (silent)         OpenAL, after a
//                       a device)                                     user gesture
//   threads             yes                     yes                   no: work per frame
//   frame pacing        measured dt, paced to   fixed 1/60 s, as      requestAnimationFrame,
//                       the display; scripts    fast as it goes       measured dt
//                       fixed 1/60 s
//   still frames        wait for input or the   -                     -
//                       next due routine
//   screenshots         PNG of the frame        no (a script error)   no
//   text input          SDL text input, IME,    `type TEXT` in a      a hidden <input>: the
//                       clipboard paste         script                phone's keyboard, paste
//
// Order of use (app/game_run.cpp): threads, openSettings, openHttp, open, makeServices,
// renderer, openAudio; then per frame pollEvents, frameRenderer, takeRedrawRequest, the
// engine's step, present when drawn; at the end the engine lets go of all of it and
// close() runs.
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/render/renderer.h"
#include "engine/services.h"
#include "engine/settings_store.h"

namespace eng {

class Platform {
 public:
  virtual ~Platform() = default;

  // Run-wide services, asked for once at start-up before the window opens.
  // The store is never null (one that cannot open keeps the run's values in memory).
  virtual std::unique_ptr<SettingsStore> openSettings() = 0;
  // Null: no network (every download fails at once).
  virtual std::unique_ptr<HttpClient> openHttp() = 0;
  // Whether work may go to threads of its own; without them it is spread over frames.
  virtual bool threads() const = 0;

  // The window and its GL context (nothing where there is none). False with a reason
  // when the run cannot start.
  virtual bool open(std::string& error) = 0;
  virtual std::unique_ptr<Services> makeServices() = 0;
  // The renderer that draws frames; null where nothing is drawn.
  virtual Renderer* renderer() = 0;
  // Null: no sound device, the game runs silent.
  virtual std::unique_ptr<AudioBackend> openAudio() = 0;

  // Each frame, before the engine's step: this frame's events into `input`. False once
  // the player closed the window (the run ends).
  virtual bool pollEvents(Input& input) = 0;
  // The renderer for this frame: null while nothing can be seen (a hidden window).
  virtual Renderer* frameRenderer() { return renderer(); }
  // Whether the screen lost its picture since the last frame (uncovered, resized).
  virtual bool takeRedrawRequest() { return false; }
  // A frame was drawn: show it.
  virtual void present() {}
  // Nothing moves: wait up to `seconds` for the next input event, returning as soon as one
  // is queued (it stays queued for pollEvents). False where the platform cannot wait so:
  // the frame loop then sleeps instead.
  virtual bool waitForInput(double /*seconds*/) { return false; }

  // After each frame's step: whether a text field had the keyboard in it, and where (screen
  // pixels, origin bottom-left). On: show the device's keyboard (a phone's on-screen one)
  // and deliver typed text as Input::typeText, editing keys as keys. Called every frame:
  // act on a change. Nothing where there is no keyboard (headless: the script types).
  virtual void textInput(bool on, glm::vec2 areaMin, glm::vec2 areaSize) {
    (void)on;
    (void)areaMin;
    (void)areaSize;
  }

  // The screen's size in pixels, for scripts (`screen W H`). False where it is fixed by
  // someone else (the page's size is the browser's).
  virtual bool setScreenSize(int width, int height) = 0;
  // The last frame drawn as a PNG file. False with a reason where there is none.
  virtual bool screenshot(const std::string& path, std::string& error) = 0;

  // After the engine let go of the renderer, the services and the audio.
  virtual void close() {}
};

}  // namespace eng
