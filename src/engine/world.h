#pragma once
// Owns every scene object and template and runs the component lifecycle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Component;

class World {
 public:
  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject* createObject(const std::string& name, GameObject* parent, bool asTemplate);
  GameObject* instantiate(const GameObject* original, GameObject* parent);
  // Clones the component's object tree; returns the clone of that component.
  Component* instantiateFor(const Component* component, GameObject* parent);
  void destroy(GameObject* object);
  void destroyImmediate(GameObject* object);

  // Frame phases.
  void runStarts();  // pending awakes, then pending starts
  void runUpdates();
  void sweepDestroyed();
  // Scene load: every object not kept across loads (and every template not kept) goes.
  void clearForLoad();
  void clearAll();

  // While a scene builder runs, awakes wait until the builder is done.
  void setLoading(bool loading) { loading_ = loading; }
  bool loading() const { return loading_; }

  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> roots() const;              // live scene roots in creation order
  GameObject* find(const std::string& name) const;     // an active scene object by name
  GameObject* findAny(const std::string& name) const;  // active or not
  std::size_t liveCount() const;

  void awakeNow(Component* c);  // for components added at run time
  // Awakes of every live object's components that have not had theirs (scene loads).
  void awakePending();
  // `object` has a component that has not started: the start phase looks at it.
  void markPendingStarts(GameObject* object);
  // `component` has just joined `object`: notes which hooks the frame calls on it.
  void noteComponent(GameObject* object, Component* component);
  std::size_t pendingStartObjects() const { return pending_.size() + pendingAdds_.size(); }

 private:
  friend class GameObject;
  GameObject* instantiateMapped(const GameObject* original, GameObject* parent, class CloneMap& map);
  void markDestroyed(GameObject* o);
  void finalize(GameObject* o);
  void mergePendingAdds();
  void addUpdater(GameObject* o);
  static void insertBySerial(std::vector<GameObject*>& list, GameObject* o);
  void dropFromPending();
  void eraseGone();
  // The frame loops walk these lists by index, unchanged in length or order while they
  // run: objects made meanwhile wait in pendingAdds_, objects destroyed at once stay
  // (marked gone) until the loop ends.
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::shared_ptr<GameObject>> templates_;
  std::vector<GameObject*> pending_;      // objects with components to start, creation order
  std::vector<GameObject*> pendingAdds_;  // marked while a loop ran
  // Objects with a component whose type has update(), creation order: the update phase
  // walks these, not every object.
  std::vector<GameObject*> updaters_;
  std::vector<GameObject*> updaterAdds_;  // noted while a loop ran
  // The hierarchy version at which every object in pending_ was inactive (0: not so).
  // Until an active flag, a parent or a destroyed mark changes, or an object joins the
  // list, none of them can awake or start, and the start phase has nothing to look at.
  std::uint64_t pendingDormantAt_ = 0;
  std::uint64_t nextSerial_ = 1;
  int iterating_ = 0;
  bool loading_ = false;
  bool anyDestroyed_ = false;
  bool anyGone_ = false;
};

World& world();

}  // namespace eng
