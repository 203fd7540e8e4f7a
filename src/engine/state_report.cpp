/*
 * Gathers a JSON snapshot of the running engine. collectState writes the scene, frame and time,
 * then asks each registered provider for its value, and ends with the rectangles of the usable
 * buttons. The providers live in the Engine and are called anew for every snapshot.
 */
#include "engine/state_report.h"

#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"

namespace eng {

StateProviders& Engine::stateProviders() {
  if (!stateProviders_) stateProviders_ = std::make_unique<StateProviders>();
  return *stateProviders_;
}

namespace {
std::vector<std::pair<std::string, StateProvider>>& providers() { return Engine::get().stateProviders().list; }
}  // namespace

void addStateProvider(const std::string& key, StateProvider provider) {
  // Registering a key again replaces its provider in place, so a key has one entry.
  for (auto& p : providers())
    if (p.first == key) {
      p.second = std::move(provider);
      return;
    }
  providers().emplace_back(key, std::move(provider));
}

nlohmann::json collectState() {
  nlohmann::json j = nlohmann::json::object();
  Engine& e = Engine::get();
  j["scene"] = e.sceneName();
  j["frame"] = e.time().frame;
  // Rounded to milliseconds: 1.23456 becomes 1.235.
  j["time"] = std::round(e.time().time * 1000.0) / 1000.0;
  // An empty provider reports null. A provider must not register a new key while it is called,
  // since that may move the list under this loop.
  for (auto& p : providers()) j[p.first] = p.second ? p.second() : nlohmann::json();
  j["buttons"] = shownButtons();
  return j;
}

nlohmann::json shownButtons() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& o : world().objects()) {
    if (!o->activeInHierarchy()) continue;
    auto* b = o->getComponent<Button>();
    auto* rt = o->getComponent<RectTransform>();
    if (!b || !rt || !b->interactable || !b->enabled) continue;
    Rect r = rt->screenRect();
    auto rnd = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    // Left, bottom or top edge as min gives it, then the size, in tenths: 12.34 becomes 12.3.
    // Objects sharing a name share one entry, and the last one wins.
    out[o->name] = {rnd(r.min.x), rnd(r.min.y), rnd(r.size.x), rnd(r.size.y)};
  }
  return out;
}

// Filters and rounds as shownButtons does; collectState does not include the result.
nlohmann::json shownSliders() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& o : world().objects()) {
    if (!o->activeInHierarchy()) continue;
    auto* s = o->getComponent<Slider>();
    auto* rt = o->getComponent<RectTransform>();
    if (!s || !rt || !s->interactable || !s->enabled) continue;
    Rect r = rt->screenRect();
    auto rnd = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    out[o->name] = {rnd(r.min.x), rnd(r.min.y), rnd(r.size.x), rnd(r.size.y)};
  }
  return out;
}

}  // namespace eng
