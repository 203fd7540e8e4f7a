#pragma once
// The one engine context: world, scenes, routines, tweens, input, UI, time, random,
// services and the renderer. step() runs one frame in this order:
//   input -> UI pointer events -> starts -> updates -> routines -> tweens -> render
//   -> end-of-frame routines -> destroys -> scene load
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

struct Time {
  float deltaTime = 0;   // seconds of this frame
  double time = 0;       // seconds since the run began (sum of frame times)
  long long frame = 0;   // frames stepped so far
};

class Engine {
 public:
  static Engine& get();
  static bool alive();
  // A fresh context (tests; each scripted run starts from one).
  static void reset();

  Engine();
  ~Engine();
  void shutdown();  // destroys every object (their onDestroy runs) and stops routines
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

  // Scenes: builders registered by name; loadScene happens at the end of the frame.
  void registerScene(const std::string& name, std::function<void()> builder);
  bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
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
  // Runs before the render in each frame (platform hooks such as HTTP polling).
  std::function<void()> onFrameStart;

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
  bool redraw_ = true;
  bool drewFrame_ = false;
  long long framesDrawn_ = 0;
};

// Shorthands used throughout the game.
inline const Time& time() { return Engine::get().time(); }
inline Input& input() { return Engine::get().input(); }
inline TweenManager& tweens() { return Engine::get().tweens(); }
inline Services& services() { return Engine::get().services(); }
inline Random& random() { return Engine::get().random(); }
inline void loadScene(const std::string& name) { Engine::get().loadScene(name); }
// Texts may name keys: the platform expects a keyboard, or one has been used this run.
inline bool keyboardInUse() { return Engine::get().services().keyboardExpected() || Engine::get().input().keyboardUsed(); }

}  // namespace eng
