#pragma once
// One solution-path marker; its look comes from the template.
#include "engine/component.h"
#include "maze/int_vector2.h"

namespace corridors {

class Hint : public eng::ComponentT<Hint> {
 public:
  IntVector2 coordinates;
};

}  // namespace corridors
