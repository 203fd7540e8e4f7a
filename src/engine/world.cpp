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
  raw->serial_ = nextSerial_++;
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
  if (!copy->components_.empty()) markPendingStarts(copy);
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
  GameObject::hierarchyChanged();
  anyDestroyed_ = true;
}

void World::markPendingStarts(GameObject* o) {
  if (o->template_ || o->pendingStarts_ || o->destroyed_) return;
  o->pendingStarts_ = true;
  if (iterating_ > 0) {
    pendingAdds_.push_back(o);
  } else if (pending_.empty() || pending_.back()->serial_ < o->serial_) {
    pending_.push_back(o);
  } else {
    auto at = std::lower_bound(pending_.begin(), pending_.end(), o,
                               [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    pending_.insert(at, o);
  }
}

void World::mergePendingAdds() {
  if (pendingAdds_.empty() || iterating_ > 0) return;
  std::vector<GameObject*> adds;
  adds.swap(pendingAdds_);
  for (GameObject* o : adds) {
    o->pendingStarts_ = false;
    markPendingStarts(o);
  }
}

// Objects that are destroyed, or whose every component has started, leave the list.
void World::dropFromPending() {
  if (iterating_ > 0) return;
  auto done = [](GameObject* o) {
    bool drop = o->destroyed_;
    if (!drop) {
      drop = true;
      for (auto& c : o->components_) drop = drop && c->started_;
    }
    if (drop) o->pendingStarts_ = false;
    return drop;
  };
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), done), pending_.end());
  pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(), done), pendingAdds_.end());
}

void World::eraseGone() {
  if (!anyGone_ || iterating_ > 0) return;
  anyGone_ = false;
  dropFromPending();
  auto gone = [](const std::shared_ptr<GameObject>& p) { return p->gone_; };
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), gone), objects_.end());
  templates_.erase(std::remove_if(templates_.begin(), templates_.end(), gone), templates_.end());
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
    g->gone_ = true;
  }
  GameObject::hierarchyChanged();
  for (GameObject* g : tree) finalize(g);
  object->transform().setParent(nullptr, false);
  anyGone_ = true;
  eraseGone();
}

void World::awakePending() {
  mergePendingAdds();
  ++iterating_;
  const std::size_t n = pending_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* o = pending_[i];
    if (!o->activeInHierarchy()) continue;
    const std::size_t m = o->components_.size();
    for (std::size_t k = 0; k < m; ++k) awakeNow(o->components_[k].get());
  }
  --iterating_;
  mergePendingAdds();
  eraseGone();
}

// Only objects with components still to start are visited; those made during this
// phase start in the next frame.
void World::runStarts() {
  mergePendingAdds();
  if (pending_.empty()) return;
  awakePending();
  ++iterating_;
  const std::size_t n = pending_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* o = pending_[i];
    if (!o->activeInHierarchy()) continue;
    const std::size_t m = o->components_.size();
    for (std::size_t k = 0; k < m; ++k) {
      Component* c = o->components_[k].get();
      if (c->awoken_ && !c->started_ && c->enabled && o->activeInHierarchy()) {
        c->started_ = true;
        c->start();
      }
    }
  }
  --iterating_;
  dropFromPending();
  mergePendingAdds();
  eraseGone();
}

void World::runUpdates() {
  ++iterating_;
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* o = objects_[i].get();
    if (!o->activeInHierarchy()) continue;
    const std::size_t m = o->components_.size();
    for (std::size_t k = 0; k < m; ++k) {
      Component* c = o->components_[k].get();
      if (c->started_ && c->enabled && o->activeInHierarchy()) c->update();
    }
  }
  --iterating_;
  mergePendingAdds();
  eraseGone();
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
  GameObject::hierarchyChanged();
  dropFromPending();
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
  GameObject::hierarchyChanged();
  sweepDestroyed();
}

void World::clearAll() {
  for (auto* list : {&objects_, &templates_})
    for (auto& o : *list) o->destroyed_ = true;
  anyDestroyed_ = true;
  GameObject::hierarchyChanged();
  if (Engine::alive()) sweepDestroyed();
  pending_.clear();
  pendingAdds_.clear();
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
