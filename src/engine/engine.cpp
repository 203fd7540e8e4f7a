/*
 * Owns the current engine context and drives its frames. step() advances the clock, runs input,
 * game code, routines and tweens, then gathers a RenderFrame from the world and UI and draws it
 * only if it differs from the last one shown or a redraw is due. Scene changes asked for with
 * loadScene() wait in pendingScene_ until the end of the step. stillFor() uses the state the step
 * left behind to say how long the next one can wait.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/config.h"
#include "engine/game_object.h"
#include "engine/http.h"
#include "engine/image_decode_job.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "engine/settings_store.h"
#include "engine/stable_sort_small.h"
#include "engine/state_report.h"
#include "engine/ui/font.h"

namespace eng {

namespace {
std::unique_ptr<Engine>& current() {
  static std::unique_ptr<Engine> e;
  return e;
}
bool g_alive = false;
}  // namespace

Engine& Engine::get() {
  if (!current()) {
    current() = std::make_unique<Engine>();
  }
  return *current();
}
bool Engine::alive() { return g_alive; }
void Engine::reset() {
  destroy();
  current() = std::make_unique<Engine>();
}
void Engine::destroy() {
  // Tear down while the context is still reachable: onDestroy hooks and the slots'
  // destructors may use it.
  if (current()) current()->teardown();
  current().reset();
}

SlotRegistry& contextSlots() { return Engine::get().slots(); }

Engine::Engine() : services_(std::make_unique<RecordingServices>()) { g_alive = true; }

// destroy() calls this while get() still finds the context; the destructor's own call then returns
// at once through tornDown_.
void Engine::teardown() {
  if (tornDown_) return;
  shutdown();
  // A second pass takes whatever a step made again on the way (a default reached from a
  // destructor), still in order.
  for (int pass = 0; pass < 2; ++pass) {
    slots_.clear();
    stateProviders_.reset();
    decodeWorker_.reset();
    http_.reset();
    audio_.reset();
    defaultFont_.reset();
    settings_.reset();
    config_.reset();
  }
  tornDown_ = true;
}

// Routines and tweens are stopped again after the world is cleared, because onDestroy hooks may
// have started new ones.
void Engine::shutdown() {
  routines_.stopEverything();
  tweens_.killAll();
  world_.clearAll();
  routines_.stopEverything();
  tweens_.killAll();
}

Engine::~Engine() {
  teardown();
  g_alive = false;
}

// Null puts the recording default back, so services() has an object to return.
void Engine::setServices(std::unique_ptr<Services> s) {
  services_ = s ? std::move(s) : std::make_unique<RecordingServices>();
}

void Engine::registerScene(const std::string& name, std::function<void()> builder) {
  builders_[name] = std::move(builder);
}

// Only notes the name, so the last valid request in a frame wins. An unknown name leaves an
// earlier request standing.
void Engine::loadScene(const std::string& name) {
  if (!builders_.count(name)) {
    logError("no scene named " + name);
    return;
  }
  pendingScene_ = name;
}

// Replaces the scene at once. The name is checked before anything is cleared, so an unknown one
// leaves the running scene as it was.
bool Engine::loadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    logError("no scene named " + name);
    return false;
  }
  tweens_.killAll();
  world_.clearForLoad();
  scene_ = name;
  world_.setLoading(true);
  it->second();
  world_.setLoading(false);
  // Every awake of the new scene runs before any start (starts come in the next frame).
  world_.awakePending();
  return true;
}

void Engine::step(float dt) {
  time_.deltaTime = dt;
  time_.time += dt;
  time_.frame += 1;
  routines_.setClock(time_.time, time_.frame);

  input_.beginFrame();
  http().poll();
  ui_.processPointers(input_);
  ui_.focus.process(input_);
  world_.runStarts();
  world_.runUpdates();
  routines_.runFrame(time_.time, time_.frame);
  tweens_.update(dt);
  audio().update(dt);
  drewFrame_ = false;
  if (renderer_) {
    if (!gathered_) {
      gathered_ = std::make_unique<RenderFrame>();
      shown_ = std::make_unique<RenderFrame>();
    }
    // A scene about to be replaced at the end of this frame is not drawn on a screen that
    // keeps its last frame: the new scene's first frame follows at once, and the frame that
    // builds it need not pay for a picture of the old one as well.
    if (!pendingScene_.empty() && renderer_->keepsLastFrame()) {
      // The old picture stays up, so the new scene's first frame must be drawn whatever the
      // comparison says.
      redraw_ = true;
    } else {
      gatherFrame(*gathered_);
      if (redraw_ || !renderer_->keepsLastFrame() || !sameFrame(*gathered_, *shown_)) {
        renderer_->render(*gathered_);
        // The drawn frame becomes the one to compare with next time, and the older one is refilled
        // by the next gather.
        std::swap(gathered_, shown_);
        redraw_ = false;
        drewFrame_ = true;
        ++framesDrawn_;
      } else if (warming_) {
        // Warm-up runs only in frames that draw nothing, until the renderer reports that none is
        // left.
        warming_ = renderer_->warmUp();
      }
    }
  }
  routines_.runEndOfFrame(time_.time, time_.frame);
  world_.sweepDestroyed();
  if (!pendingScene_.empty()) {
    // Copied and cleared before loading, so a loadScene() made by the builder is kept for the end
    // of the next step.
    std::string next = pendingScene_;
    pendingScene_.clear();
    loadSceneNow(next);
  }
}

double Engine::stillFor() const {
  if (drewFrame_ || redraw_ || warming_ || !renderer_ || !pendingScene_.empty() || tweens_.count() > 0 ||
      !input_.rawTouches().empty() || input_.eventsQueued())
    return 0;
  // The nearer of the next routine and the requested wake. At time 10, with a routine due in 4
  // seconds and wakeBy_ at 12.5, the result is 2.5.
  double next = routines_.secondsToNextDue(time_.time);
  if (wakeBy_ > time_.time)
    next = std::min(next, wakeBy_ - time_.time);
  else if (wakeFrame_ == time_.frame)
    return 0;  // asked for now: the next frame
  return next;
}

void Engine::gatherFrame(RenderFrame& out) {
  out.clear();
  glm::ivec2 size = services_->screenSize();
  out.width = size.x;
  out.height = size.y;
  float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;

  std::vector<Camera*>& cams = gatherCameras_;
  std::vector<MeshRenderer*>& renderers = gatherRenderers_;
  cams.clear();
  renderers.clear();
  bool haveLight = false;
  for (auto& o : world_.objects()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      if (!c->enabled) continue;
      // role() alone decides the cast, so a component must report the role of its real class.
      switch (c->role()) {
        case ComponentRole::Camera: cams.push_back(static_cast<Camera*>(c.get())); break;
        case ComponentRole::MeshRenderer: renderers.push_back(static_cast<MeshRenderer*>(c.get())); break;
        case ComponentRole::Light:
          // The first enabled light in world order lights the whole frame; later ones are ignored.
          if (!haveLight) {
            const auto* l = static_cast<const Light*>(c.get());
            haveLight = true;
            out.light.direction = glm::normalize(l->transform().forward());
            out.light.color = l->color * l->intensity;
            out.light.ambient = l->ambient;
          }
          break;
        default: break;
      }
    }
  }
  stableSortSmall(cams, [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (++gatherPass_ == 0) ++gatherPass_;  // 0 is "never computed"
  const std::uint32_t worldPass = gatherPass_;
  // What each drawn material and mesh looks like now, once per run of equal neighbours.
  const Material* lastMaterial = nullptr;
  const Mesh* lastMesh = nullptr;
  for (MeshRenderer* mr : renderers) {
    const Material* m = mr->currentMaterial();
    if (!mr->mesh || !m) continue;
    // Draw items hold only pointers to mesh and material, so the stamps record values that can
    // change behind the same pointer. Only neighbours are compared: materials A, A, B, A give
    // three stamps.
    if (m != lastMaterial) {
      lastMaterial = m;
      ResourceStamp s;
      s.resource = m;
      s.color = m->color;
      s.emissive = m->emissive;
      s.texture = m->texture.get();
      s.textureVersion = m->texture ? m->texture->version : 0;
      s.unlit = m->unlit;
      s.transparent = m->transparent;
      s.queue = m->queue;
      s.depthTest = m->depthTest;
      s.worldUvScale = m->worldUvScale;
      out.stamps.push_back(s);
    }
    if (mr->mesh.get() != lastMesh) {
      lastMesh = mr->mesh.get();
      ResourceStamp s;
      s.resource = lastMesh;
      s.version = lastMesh->version;
      // A mesh has no texture, so this field carries its vertex count instead.
      s.textureVersion = static_cast<std::uint32_t>(lastMesh->vertices.size());
      out.stamps.push_back(s);
    }
  }
  for (Camera* cam : cams) {
    CameraPass& pass = out.addCamera();
    pass.view = cam->viewMatrix();
    pass.projection = cam->projectionMatrix(aspect);
    pass.eye = cam->transform().position();
    pass.clear = cam->clearColor;
    pass.clearTop = cam->backgroundTop;
    pass.clearBottom = cam->backgroundBottom;
    for (MeshRenderer* mr : renderers) {
      const Material* m = mr->currentMaterial();
      if (!mr->mesh || !m) continue;
      pass.items.push_back({mr->mesh.get(), m, mr->transform().worldMatrixForPass(worldPass)});
    }
  }
  ui_.gather(world_, size, out);
}

}  // namespace eng
