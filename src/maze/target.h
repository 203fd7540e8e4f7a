#pragma once
// Marks the start or the end of the maze; its look comes from the template.
#include "engine/component.h"

namespace corridors {

class Target : public eng::ComponentT<Target> {};

}  // namespace corridors
