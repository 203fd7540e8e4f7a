/*
 * Ties a component to its owner and to the engine's routines, and handles its reference fields
 * through two visitors. Both run over visitRefs(), so a type's fields are named once: remapping
 * passes each slot's use function the clone map, listing passes null and keeps the result.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref_visitor.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

// The owner test comes first, so a component not yet on an object counts as inactive. transform()
// has no such test and needs an owner.
bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
  return Engine::get().routines().start(this, std::move(routine));
}

void Component::stopAllRoutines() { Engine::get().routines().stopAll(this); }

namespace {

class RemapVisitor : public RefVisitor {
 public:
  explicit RemapVisitor(const CloneMap& m) : map_(m) {}

 protected:
  void visit(const char*, const Slot& s) override { s.use(s.ref, &map_); }

 private:
  const CloneMap& map_;
};

class ListVisitor : public RefVisitor {
 public:
  explicit ListVisitor(std::vector<RefField>& out) : out_(out) {}

 protected:
  void visit(const char* name, const Slot& s) override { out_.push_back({name, s.use(s.ref, nullptr)}); }

 private:
  std::vector<RefField>& out_;
};

}  // namespace

void Component::remapReferences(const CloneMap& m) {
  RemapVisitor v(m);
  visitRefs(v);
}

std::vector<RefField> Component::refFields() const {
  std::vector<RefField> out;
  ListVisitor v(out);
  const_cast<Component*>(this)->visitRefs(v);  // the listing only reads the fields
  return out;
}

}  // namespace eng
