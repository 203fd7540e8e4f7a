#pragma once
// Keeps `target` shown exactly while `watched` is hidden: the video panel's close button
// stands in for its refuse button when no video can be offered.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace corridors {

class ShowWhileHidden : public eng::ComponentT<ShowWhileHidden> {
 public:
  eng::Ref<eng::GameObject> watched;
  eng::Ref<eng::GameObject> target;
  // Every frame while its object is shown.
  void update() override;
  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
