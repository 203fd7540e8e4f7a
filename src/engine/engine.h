#pragma once
// The one engine context: world, scenes, routines, tweens, input, UI, time, random,
// services and the renderer, and the run-wide things a run owns: the config, the
// settings store, the HTTP client, the audio backend, the default font, the `state`
// providers, the background image decoder and the game's typed slots (context_slots.h).
// step() runs one frame in this order:
//   input -> UI pointer events -> starts -> updates -> routines -> tweens -> render
//   -> end-of-frame routines -> destroys -> scene load
//
// Teardown (reset(), destroy(), the destructor) goes in this fixed order, each step
// still able to use everything after it:
//   1. objects (their onDestroy runs), routines, tweens
//   2. the game's slots, newest first (the advert SDK closes its consent table here)
//   3. the `state` providers
//   4. the image decode worker (finishing the picture it holds)
//   5. the HTTP client (cancelling its transfers)
//   6. the audio backend
//   7. the default font
//   8. the settings store
//   9. the config
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/context_slots.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/services.h"
#include "engine/tween.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace eng {

class Renderer;
class Camera;
class MeshRenderer;
struct RenderFrame;
class Config;
class SettingsStore;
class HttpClient;
class AudioBackend;
class Font;
struct StateProviders;
class ImageDecodeWorker;
class ImageDecodeJob;
struct ImageDecodeWorkerDeleter {
  void operator()(ImageDecodeWorker* w) const;
};

struct Time {
  float deltaTime = 0;  // seconds of this frame
  double time = 0;      // seconds since the run began (sum of frame times)
  long long frame = 0;  // frames stepped so far
};

class Engine {
 public:
  // The current context, made on first use.
  static Engine& get();
  static bool alive();
  // Tears the current context down (in the order above) and makes a fresh one.
  static void reset();
  // Tears the current context down and leaves none (the app's last step); a later get()
  // would make a fresh one.
  static void destroy();

  Engine();
  ~Engine();
  void shutdown();  // destroys every object (their onDestroy runs) and stops routines
  void teardown();  // the whole ordered teardown; the context stays reachable meanwhile
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return world_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  Input& input() { return input_; }
  UiSystem& ui() { return ui_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Services& services() { return *services_; }
  void setServices(std::unique_ptr<Services> s);
  Renderer* renderer() const { return renderer_; }
  void setRenderer(Renderer* r) {
    renderer_ = r;
    warming_ = true;
  }

  // Run-wide things; each has a safe default until the platform sets its own.
  Config& config();           // config.cpp
  SettingsStore& settings();  // settings_store.cpp: in memory by default
  void setSettings(std::unique_ptr<SettingsStore> store);
  std::unique_ptr<SettingsStore> takeSettings();  // hands the store on (a new run on the same store)
  HttpClient& http();                             // http.cpp: "no network" by default
  void setHttp(std::unique_ptr<HttpClient> client);
  AudioBackend& audio();  // audio.cpp: silent by default
  void setAudio(std::unique_ptr<AudioBackend> backend);
  Font* defaultFont() const { return defaultFont_.get(); }
  void setDefaultFont(std::shared_ptr<Font> font) { defaultFont_ = std::move(font); }
  StateProviders& stateProviders();  // state_report.cpp
  // Off by default; on: picture decodes go to a worker thread (image_decode_job.cpp).
  bool backgroundImageDecoding() const { return backgroundDecoding_; }
  void setBackgroundImageDecoding(bool on) { backgroundDecoding_ = on; }
  ImageDecodeWorker& imageDecodeWorker();
  // Scripted runs: a background job started in one frame is taken in the next, waited
  // for if need be, so a machine's load never changes what a script sees.
  bool fixedFrameJobs() const { return fixedFrameJobs_; }
  // A platform's own picture decoder (the browser's), null for ours (image_decode_job.h).
  using ImageDecoder = void (*)(std::shared_ptr<ImageDecodeJob> job);
  ImageDecoder imageDecoder() const { return imageDecoder_; }
  void setImageDecoder(ImageDecoder decoder) { imageDecoder_ = decoder; }
  void setFixedFrameJobs(bool on) { fixedFrameJobs_ = on; }
  // Whether new textures keep their pixels (Texture::pixelsKept); painters' worker threads
  // read it too.
  bool texturePixelsKept() const { return texturePixels_; }
  void setTexturePixelsKept(bool on) { texturePixels_ = on; }
  // The game's run-wide state, one slot per type.
  template <class T>
  T& slot() {
    return slots_.get<T>();
  }
  SlotRegistry& slots() { return slots_; }

  // Scenes: builders registered by name; loadScene happens at the end of the frame.
  void registerScene(const std::string& name, std::function<void()> builder);
  void loadScene(const std::string& name);
  bool loadSceneNow(const std::string& name);  // start-up
  const std::string& sceneName() const { return scene_; }

  void step(float dt);
  void gatherFrame(RenderFrame& out);
  // A frame that would look like the last one drawn is not drawn again: whatever moves,
  // changes colour, appears or goes shows as a difference in the gathered frame, so no
  // component has to report its changes. After a step, drewFrame() says whether this
  // frame was drawn (and must be presented).
  bool drewFrame() const { return drewFrame_; }
  long long framesDrawn() const { return framesDrawn_; }
  // The next frame is drawn even if nothing changed (the window was uncovered, resized,
  // or its buffers were lost; benchmarks that time drawing).
  void requestRedraw() { redraw_ = true; }
  // After a step: how long the game may go without another, in seconds of its time. 0
  // while anything moves: a frame was drawn or is asked for, a tween runs, a routine waits
  // for a frame, a finger is down, a scene is about to load, the renderer has warm-up work
  // (or there is none, as in a hidden window). Else until the first routine waiting for
  // time is due, or the time asked for with wakeBy(); infinity when none is. Components'
  // updates and routines' conditions read nothing new until the next step, whenever that
  // comes.
  double stillFor() const;
  // Something needs a frame stepped by engine time `t` (a reply due, a condition that will
  // then hold): a still game wakes no later. The earliest time asked for wins until it passes.
  void wakeBy(double t) {
    if (!(wakeBy_ > time_.time) || t < wakeBy_) {
      wakeBy_ = t;
      wakeFrame_ = time_.frame;
    }
  }

 private:
  World world_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  Input input_;
  UiSystem ui_;
  Time time_;
  Random random_;
  std::unique_ptr<Services> services_;
  Renderer* renderer_ = nullptr;
  bool warming_ = true;  // the renderer still has warm-up work for still frames
  std::map<std::string, std::function<void()>> builders_;
  std::string scene_;
  std::string pendingScene_;
  std::unique_ptr<RenderFrame> gathered_, shown_;
  std::vector<Camera*> gatherCameras_;
  std::vector<MeshRenderer*> gatherRenderers_;
  std::uint32_t gatherPass_ = 0;  // Transform::worldMatrixForPass, once per gathered frame
  bool redraw_ = true;
  bool drewFrame_ = false;
  double wakeBy_ = 1e300;     // wakeBy(): engine time
  long long wakeFrame_ = -1;  // the frame that asked
  long long framesDrawn_ = 0;

  // Run-wide things, torn down by teardown() in the order given at the top.
  SlotRegistry slots_;
  std::unique_ptr<StateProviders> stateProviders_;
  std::unique_ptr<ImageDecodeWorker, ImageDecodeWorkerDeleter> decodeWorker_;
  bool backgroundDecoding_ = false;
  bool fixedFrameJobs_ = false;
  ImageDecoder imageDecoder_ = nullptr;
  std::atomic<bool> texturePixels_{true};
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<AudioBackend> audio_;
  std::shared_ptr<Font> defaultFont_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Config> config_;
  bool tornDown_ = false;
};

// Shorthands used throughout the game.
inline const Time& time() { return Engine::get().time(); }
inline Input& input() { return Engine::get().input(); }
inline TweenManager& tweens() { return Engine::get().tweens(); }
inline Services& services() { return Engine::get().services(); }
inline Random& random() { return Engine::get().random(); }
inline void loadScene(const std::string& name) { Engine::get().loadScene(name); }
// Texts may name keys: the platform expects a keyboard, or one has been used this run.
inline bool keyboardInUse() {
  return Engine::get().services().keyboardExpected() || Engine::get().input().keyboardUsed();
}

}  // namespace eng
