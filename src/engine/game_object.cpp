/*
 * Places named objects in the world's trees and answers questions that depend on their ancestors.
 * Creation, cloning and destruction are handed to World; a new child joins the template space when
 * its parent is a template. Activity is cached against a shared version number, so one
 * hierarchyChanged() makes each cached answer stale.
 */
#include "engine/game_object.h"

#include "engine/world.h"

namespace eng {

GameObject* GameObject::create(const std::string& name, GameObject* parent) {
  return world().createObject(name, parent, parent ? parent->isTemplate() : false);
}
GameObject* GameObject::createTemplate(const std::string& name, GameObject* parent) {
  return world().createObject(name, parent, true);
}
GameObject* GameObject::createChild(const std::string& childName) {
  return world().createObject(childName, this, template_);
}

GameObject::GameObject(const std::string& n, bool isTemplate) : name(n), transform_(this), template_(isTemplate) {}
GameObject::~GameObject() = default;

bool GameObject::computeActiveInHierarchy() const {
  bool active = !template_ && !destroyed_;
  for (const Transform* t = &transform_; t && active; t = t->parent())
    if (!t->gameObject()->active_) active = false;
  activeCache_ = active;
  activeCacheVersion_ = hierarchyVersion_;
  return active;
}

// Only the root's flag counts, so moving an object under another root can change the answer.
bool GameObject::keptAcrossLoads() const {
  const GameObject* r = this;
  while (r->parent()) r = r->parent();
  return r->keep_;
}

void GameObject::dontDestroyOnLoad() {
  GameObject* r = root();
  r->keep_ = true;
}

GameObject* GameObject::root() {
  GameObject* r = this;
  while (r->parent()) r = r->parent();
  return r;
}

GameObject* GameObject::findChild(const std::string& n) const {
  for (Transform* t : transform_.children()) {
    // A child is tested first, then its whole subtree, before the next sibling.
    if (t->gameObject()->name == n) return t->gameObject();
    if (auto* g = t->gameObject()->findChild(n)) return g;
  }
  return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  world().noteComponent(this, raw);
  world().markPendingStarts(this);
  // Templates, inactive objects and objects built during a load are not woken here. The component
  // is owned and listed before this call.
  if (!template_ && !world().loading() && activeInHierarchy()) world().awakeNow(raw);
}

GameObject* instantiate(const GameObject* original, GameObject* parent) {
  return world().instantiate(original, parent);
}
void destroy(GameObject* object) { world().destroy(object); }
void destroyImmediate(GameObject* object) { world().destroyImmediate(object); }

}  // namespace eng
