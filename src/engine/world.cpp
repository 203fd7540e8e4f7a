#include "engine/world.h"

#include <algorithm>
#include <functional>

#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace eng {

World& world() { return Engine::get().world(); }

World::~World() { clearAll(); }

GameObject* World::createObject(const std::string& name, GameObject* parent, bool asTemplate) {
  auto o = std::make_shared<GameObject>(name, asTemplate);
  GameObject* raw = o.get();
  (asTemplate ? templates_ : objects_).push_back(std::move(o));
  if (parent) raw->transform().setParent(&parent->transform(), false);
  return raw;
}

GameObject* World::instantiateMapped(const GameObject* original, GameObject* parent, CloneMap& map) {
  GameObject* copy = createObject(original->name, parent, false);
  copy->active_ = original->active_;
  const Transform& ot = original->transform();
  Transform& ct = copy->transform();
  ct.localPosition = ot.localPosition;
  ct.localRotation = ot.localRotation;
  ct.localScale = ot.localScale;
  map.add(original, copy);
  for (auto& c : original->components_) {
    auto cc = c->cloneComponent();
    cc->owner_ = copy;
    map.add(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (Transform* child : ot.children()) instantiateMapped(child->gameObject(), copy, map);
  return copy;
}

namespace {
void forEachInTree(GameObject* o, const std::function<void(GameObject*)>& f) {
  f(o);
  std::vector<Transform*> kids = o->transform().children();
  for (Transform* t : kids) forEachInTree(t->gameObject(), f);
}
}  // namespace

GameObject* World::instantiate(const GameObject* original, GameObject* parent) {
  if (!original) {
    logError("instantiate: no template");
    return nullptr;
  }
  CloneMap map;
  GameObject* copy = instantiateMapped(original, parent, map);
  // A clone of a scene object placed at the root keeps the original's world pose.
  if (!parent && original->parent()) {
    copy->transform().setPosition(original->transform().position());
    copy->transform().setRotation(original->transform().rotation());
  }
  forEachInTree(copy, [&](GameObject* o) {
    for (auto& c : o->components_) c->remapReferences(map);
  });
  if (!loading_) {
    forEachInTree(copy, [&](GameObject* o) {
      if (!o->activeInHierarchy()) return;
      for (auto& c : o->components_) awakeNow(c.get());
    });
  }
  return copy;
}

Component* World::instantiateFor(const Component* component, GameObject* parent) {
  const GameObject* owner = component->gameObject();
  if (!owner) return nullptr;
  GameObject* copy = instantiate(owner, parent);
  if (!copy) return nullptr;
  // The clone's components are in the same order as the original's.
  const auto& from = owner->components();
  for (std::size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == component) return copy->components()[i].get();
  return nullptr;
}

void World::awakeNow(Component* c) {
  if (c->awoken_) return;
  c->awoken_ = true;
  c->awake();
}

void World::markDestroyed(GameObject* o) {
  forEachInTree(o, [&](GameObject* g) { g->destroyed_ = true; });
  anyDestroyed_ = true;
}

void World::destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  markDestroyed(object);
}

// Calls onDestroy, stops routines; the object is still in the lists.
void World::finalize(GameObject* o) {
  std::vector<const Component*> owners;
  for (auto& c : o->components_) {
    owners.push_back(c.get());
  }
  Engine::get().routines().stopAllOfOwners(owners);
  for (auto& c : o->components_)
    if (c->awoken_) c->onDestroy();
}

void World::destroyImmediate(GameObject* object) {
  if (!object) return;
  std::shared_ptr<GameObject> keepAlive = object->shared_from_this();
  std::vector<GameObject*> tree;
  forEachInTree(object, [&](GameObject* g) { tree.push_back(g); });
  for (GameObject* g : tree) {
    g->destroyed_ = true;
    finalize(g);
  }
  object->transform().setParent(nullptr, false);
  auto gone = [&](const std::shared_ptr<GameObject>& p) {
    return std::find(tree.begin(), tree.end(), p.get()) != tree.end();
  };
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), gone), objects_.end());
  templates_.erase(std::remove_if(templates_.begin(), templates_.end(), gone), templates_.end());
}

void World::runStarts() {
  std::vector<std::shared_ptr<GameObject>> snapshot = objects_;
  for (auto& o : snapshot) {
    if (!o->activeInHierarchy()) continue;
    auto comps = o->components_;
    for (auto& c : comps) awakeNow(c.get());
  }
  for (auto& o : snapshot) {
    if (!o->activeInHierarchy()) continue;
    auto comps = o->components_;
    for (auto& c : comps) {
      if (c->awoken_ && !c->started_ && c->enabled && o->activeInHierarchy()) {
        c->started_ = true;
        c->start();
      }
    }
  }
}

void World::runUpdates() {
  std::vector<std::shared_ptr<GameObject>> snapshot = objects_;
  for (auto& o : snapshot) {
    if (!o->activeInHierarchy()) continue;
    auto comps = o->components_;
    for (auto& c : comps)
      if (c->started_ && c->enabled && o->activeInHierarchy()) c->update();
  }
}

void World::sweepDestroyed() {
  if (!anyDestroyed_) return;
  // onDestroy may destroy further objects: finalize until nothing new is marked.
  std::vector<std::shared_ptr<GameObject>> dead;
  std::vector<GameObject*> done;
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    std::vector<std::shared_ptr<GameObject>> fresh;
    for (auto* list : {&objects_, &templates_})
      for (auto& o : *list)
        if (o->destroyed_ && std::find(done.begin(), done.end(), o.get()) == done.end()) fresh.push_back(o);
    for (auto& o : fresh) {
      done.push_back(o.get());
      dead.push_back(o);
      finalize(o.get());
    }
  }
  for (auto& o : dead) {
    GameObject* p = o->parent();
    if (p && !p->destroyed_) o->transform().setParent(nullptr, false);
  }
  for (auto* list : {&objects_, &templates_})
    list->erase(std::remove_if(list->begin(), list->end(), [](auto& o) { return o->destroyed_; }), list->end());
  // A destroyed tree's children may still name their destroyed parent: cut those links too.
  for (auto& o : dead) {
    o->transform().parent_ = nullptr;
    o->transform().children_.clear();
  }
}

void World::clearForLoad() {
  for (auto* list : {&objects_, &templates_})
    for (auto& o : *list)
      if (!o->keptAcrossLoads()) o->destroyed_ = true;
  anyDestroyed_ = true;
  sweepDestroyed();
}

void World::clearAll() {
  for (auto* list : {&objects_, &templates_})
    for (auto& o : *list) o->destroyed_ = true;
  anyDestroyed_ = true;
  if (Engine::alive()) sweepDestroyed();
  objects_.clear();
  templates_.clear();
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->parent() && !o->destroyed_) out.push_back(o.get());
  return out;
}

GameObject* World::find(const std::string& name) const {
  for (auto& o : objects_)
    if (o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}
GameObject* World::findAny(const std::string& name) const {
  for (auto& o : objects_)
    if (o->name == name && !o->destroyed_) return o.get();
  return nullptr;
}

std::size_t World::liveCount() const {
  std::size_t n = 0;
  for (auto& o : objects_)
    if (!o->destroyed_) ++n;
  return n;
}

}  // namespace eng
