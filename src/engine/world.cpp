// Sections: creating and cloning | pending adds | destroying | awakes and starts | updates |
// sweeping and clearing | finding
#include "engine/world.h"

#include <algorithm>
#include <functional>

#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace eng {

World& world() { return Engine::get().world(); }

// Keeps `list` in creation order; a new object usually goes last.
void World::insertBySerial(std::vector<GameObject*>& list, GameObject* o) {
  if (list.empty() || list.back()->serial_ < o->serial_) {
    list.push_back(o);
    return;
  }
  // Needed when an older object joins late: serial 5 goes between 3 and 9. The callers' flags on
  // the object keep it from being entered twice.
  auto at = std::lower_bound(list.begin(), list.end(), o,
                             [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
  list.insert(at, o);
}

World::~World() { clearAll(); }

GameObject* World::createObject(const std::string& name, GameObject* parent, bool asTemplate) {
  auto o = std::make_shared<GameObject>(name, asTemplate);
  GameObject* raw = o.get();
  // Scene objects and templates draw from one counter, and serials are not reused, so they give
  // creation order across both lists.
  raw->serial_ = nextSerial_++;
  (asTemplate ? templates_ : objects_).push_back(std::move(o));
  if (parent) raw->transform().setParent(&parent->transform(), false);
  return raw;
}

// Copies one object and then its children, filling `map` with original and copy pairs. Component
// references still point into the original until instantiate remaps them, so no hook of the clone
// may run before that.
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
    noteComponent(copy, cc.get());
    // Components are appended in the original's order; instantiateFor finds its result by that
    // index.
    copy->components_.push_back(std::move(cc));
  }
  if (!copy->components_.empty()) markPendingStarts(copy);
  for (Transform* child : ot.children()) instantiateMapped(child->gameObject(), copy, map);
  return copy;
}

namespace {
// Visits a parent before its children. The child list is copied, so the loop does not depend on
// the live list staying unchanged during the visits.
void forEachInTree(GameObject* o, const std::function<void(GameObject*)>& f) {
  f(o);
  std::vector<Transform*> kids = o->transform().children();
  for (Transform* t : kids) forEachInTree(t->gameObject(), f);
}
}  // namespace

// The order matters: the whole tree is cloned, placed and remapped before the first awake, so an
// awake sees a complete tree whose references have been through the map.
GameObject* World::instantiate(const GameObject* original, GameObject* parent) {
  if (!original) {
    logError("instantiate: no template");
    return nullptr;
  }
  CloneMap map;
  GameObject* copy = instantiateMapped(original, parent, map);
  // A clone of a scene object placed at the root keeps the original's world pose.
  if (!parent && original->parent()) {
    // The copied local pose was relative to a parent the clone lacks: with an unrotated, unscaled
    // parent at x 10 and a local x of 2, the clone would land at 2 without this and stands at 12
    // with it.
    copy->transform().setPosition(original->transform().position());
    copy->transform().setRotation(original->transform().rotation());
  }
  forEachInTree(copy, [&](GameObject* o) {
    for (auto& c : o->components_) c->remapReferences(map);
  });
  // During a load nothing awakes here; the clones already wait in the pending list, where
  // awakePending finds them. Inactive clones wait there in the same way.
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
  // Looks up the position in the original and takes the same position in the clone.
  for (std::size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == component) return copy->components()[i].get();
  return nullptr;
}

void World::awakeNow(Component* c) {
  if (c->awoken_) return;
  // Set before the call, so an awake that leads back here for the same component does not run
  // twice.
  c->awoken_ = true;
  c->awake();
}

void World::markDestroyed(GameObject* o) {
  // Only marks the tree; the objects stay in the lists, and their onDestroy waits for
  // sweepDestroyed.
  forEachInTree(o, [&](GameObject* g) { g->destroyed_ = true; });
  GameObject::hierarchyChanged();
  anyDestroyed_ = true;
}

void World::markPendingStarts(GameObject* o) {
  // pendingStarts_ covers both pending_ and pendingAdds_, so an object is in at most one of them,
  // once. Templates never wait for a start; their clones are queued by instantiateMapped.
  if (o->template_ || o->pendingStarts_ || o->destroyed_) return;
  o->pendingStarts_ = true;
  // Without this reset, runStarts could go on skipping a list it had found dormant, although a new
  // object has joined it.
  pendingDormantAt_ = 0;
  // A sorted insert could shift entries under a loop that walks by index, so new objects wait
  // aside until it ends.
  if (iterating_ > 0)
    pendingAdds_.push_back(o);
  else
    insertBySerial(pending_, o);
}

void World::noteComponent(GameObject* o, Component* c) {
  // The answers are stored on the component, so the frame loops test a flag instead of asking each
  // time.
  c->starts_ = c->hasStart();
  c->updates_ = c->hasUpdate();
  if (c->updates_) addUpdater(o);
}

void World::addUpdater(GameObject* o) {
  if (o->template_ || o->updating_ || o->destroyed_) return;
  o->updating_ = true;
  if (iterating_ > 0)
    updaterAdds_.push_back(o);
  else
    insertBySerial(updaters_, o);
}

// The lists keep their room: a frame that adds an object allocates nothing for it here.
void World::mergePendingAdds() {
  // iterating_ is a depth count: a merge asked for from within a hook does nothing, and the loop
  // merges when it has ended.
  if (iterating_ > 0) return;
  for (GameObject* o : pendingAdds_) {  // not added to while no loop runs
    // The flag must be cleared first, or markPendingStarts would take the object for one already
    // listed. It refuses objects destroyed meanwhile, which then simply fall out.
    o->pendingStarts_ = false;
    markPendingStarts(o);
  }
  pendingAdds_.clear();
  for (GameObject* o : updaterAdds_) insertBySerial(updaters_, o);
  updaterAdds_.clear();
}

// Objects that are destroyed, or whose every component has started, leave the list.
void World::dropFromPending() {
  if (iterating_ > 0) return;
  // A component of a type without start() or update() needs only its awake.
  auto done = [](GameObject* o) {
    bool drop = o->destroyed_;
    if (!drop) {
      drop = true;
      // One unfinished component keeps the object listed: a disabled one with a start() is still
      // unstarted, so it gets its turn once enabled. An object with no components is dropped.
      for (auto& c : o->components_) drop = drop && (c->started_ || (c->awoken_ && !c->starts_ && !c->updates_));
    }
    // Lets a component added later put the object on the list again.
    if (drop) o->pendingStarts_ = false;
    return drop;
  };
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), done), pending_.end());
  pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(), done), pendingAdds_.end());
}

void World::eraseGone() {
  if (!anyGone_ || iterating_ > 0) return;
  anyGone_ = false;
  // The lists of plain pointers are cleaned before the owning ones, because the tests read gone_
  // from the object, and erasing the owner may free it.
  dropFromPending();
  auto goneObject = [](const GameObject* p) { return p->gone_; };
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), goneObject), updaters_.end());
  updaterAdds_.erase(std::remove_if(updaterAdds_.begin(), updaterAdds_.end(), goneObject), updaterAdds_.end());
  auto gone = [](const std::shared_ptr<GameObject>& p) { return p->gone_; };
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), gone), objects_.end());
  templates_.erase(std::remove_if(templates_.begin(), templates_.end(), gone), templates_.end());
}

void World::destroy(GameObject* object) {
  // A second destroy has no effect, so calling it repeatedly in one frame is harmless to the
  // lists.
  if (!object || object->destroyed_) return;
  markDestroyed(object);
}

// Calls onDestroy, stops routines; the object is still in the lists.
void World::finalize(GameObject* o) {
  std::vector<const Component*> owners;
  for (auto& c : o->components_) {
    owners.push_back(c.get());
  }
  // Routines stop before any onDestroy runs, so the components are still whole when their routines
  // end.
  Engine::get().routines().stopAllOfOwners(owners);
  // A component that never awoke gets no onDestroy; the two calls come in pairs.
  for (auto& c : o->components_)
    if (c->awoken_) c->onDestroy();
}

void World::destroyImmediate(GameObject* object) {
  if (!object) return;
  // Holds the object through eraseGone, which may release the world's own reference.
  std::shared_ptr<GameObject> keepAlive = object->shared_from_this();
  std::vector<GameObject*> tree;
  forEachInTree(object, [&](GameObject* g) { tree.push_back(g); });
  // The whole tree is marked before the first onDestroy, so no hook sees a half-marked tree.
  for (GameObject* g : tree) {
    g->destroyed_ = true;
    g->gone_ = true;
  }
  GameObject::hierarchyChanged();
  for (GameObject* g : tree) finalize(g);
  // Takes the object out of a surviving parent's child list, which would otherwise keep a pointer
  // to it.
  object->transform().setParent(nullptr, false);
  anyGone_ = true;
  // Called from a hook inside a frame loop, this returns at once with anyGone_ still set, and the
  // loop erases the objects when it ends.
  eraseGone();
}

void World::awakePending() {
  mergePendingAdds();
  ++iterating_;
  const std::size_t n = pending_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* o = pending_[i];
    if (!o->activeInHierarchy()) continue;
    // The count is fixed before the hooks run, and the component is fetched by index each time,
    // since an awake may add components and move the vector's storage.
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
  // When everything pending was inactive at this hierarchy version, nothing can have become ready
  // since, so the frame skips the walk.
  if (pending_.empty() || pendingDormantAt_ == GameObject::hierarchyVersion_) return;
  // Awakes of the active pending objects all run before the first start, so a start may rely on
  // them.
  awakePending();
  ++iterating_;
  const std::size_t n = pending_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* o = pending_[i];
    if (!o->activeInHierarchy()) continue;
    const std::size_t m = o->components_.size();
    for (std::size_t k = 0; k < m; ++k) {
      Component* c = o->components_[k].get();
      // Activity is tested again for each component, because an earlier start may have switched
      // the object off. A component that awoke but is disabled is passed over and tried again in a
      // later frame.
      if (c->awoken_ && !c->started_ && c->enabled && o->activeInHierarchy()) {
        c->started_ = true;
        c->start();
      }
    }
  }
  // Must come before the three calls below, which do nothing while a loop is counted.
  --iterating_;
  dropFromPending();
  mergePendingAdds();
  eraseGone();
  // Assumes the list is dormant, then takes that back at the first active object. Such an object
  // may be waiting only for a component's `enabled`, a plain field whose change does not alter the
  // hierarchy version, so it has to be looked at every frame.
  pendingDormantAt_ = GameObject::hierarchyVersion_;
  for (GameObject* o : pending_)
    if (o->activeInHierarchy()) {
      pendingDormantAt_ = 0;
      break;
    }
}

void World::runUpdates() {
  mergePendingAdds();
  ++iterating_;
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    GameObject* o = updaters_[i];
    if (!o->activeInHierarchy()) continue;
    const std::size_t m = o->components_.size();
    for (std::size_t k = 0; k < m; ++k) {
      Component* c = o->components_[k].get();
      // started_ keeps update() from running before start(). Since the flags are read just before
      // each call, a component disabled by an earlier one is skipped in the same frame.
      if (c->updates_ && c->started_ && c->enabled && o->activeInHierarchy()) c->update();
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
  // If A's onDestroy destroys B, the first round finalizes A, which sets the flag again; the
  // second finds B, as A is in `done`; then the loop ends.
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    // Gathered before any hook runs, because onDestroy may create objects and so move the storage
    // of the lists being searched.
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
    // Only the top of a dead tree hangs from a living parent and must leave its child list; links
    // between dead objects are cut at the end.
    if (p && !p->destroyed_) o->transform().setParent(nullptr, false);
  }
  GameObject::hierarchyChanged();
  dropFromPending();
  auto destroyedObject = [](const GameObject* o) { return o->destroyed_; };
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), destroyedObject), updaters_.end());
  updaterAdds_.erase(std::remove_if(updaterAdds_.begin(), updaterAdds_.end(), destroyedObject), updaterAdds_.end());
  // `dead` still owns the objects, so dropping them here does not free them before the last loop
  // has cut their links.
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
  // Set even if nothing was marked; the sweep then finds no objects and ends after one round.
  anyDestroyed_ = true;
  GameObject::hierarchyChanged();
  sweepDestroyed();
}

void World::clearAll() {
  for (auto* list : {&objects_, &templates_})
    for (auto& o : *list) o->destroyed_ = true;
  anyDestroyed_ = true;
  GameObject::hierarchyChanged();
  // finalize needs the engine's routines, so once the engine is gone no onDestroy is called and
  // the lists are only emptied.
  if (Engine::alive()) sweepDestroyed();
  // Also removes what an onDestroy created during the sweep. The plain pointers go before the
  // owners.
  pending_.clear();
  pendingAdds_.clear();
  updaters_.clear();
  updaterAdds_.clear();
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
  // The oldest match wins when several objects share the name.
  for (auto& o : objects_)
    if (o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}
GameObject* World::findAny(const std::string& name) const {
  // Destroyed objects stay in objects_ until the sweep, so they are skipped explicitly.
  for (auto& o : objects_)
    if (o->name == name && !o->destroyed_) return o.get();
  return nullptr;
}

std::size_t World::liveCount() const {
  // Counted rather than taken from the list's size, which includes destroyed objects not yet
  // swept.
  std::size_t n = 0;
  for (auto& o : objects_)
    if (!o->destroyed_) ++n;
  return n;
}

}  // namespace eng
