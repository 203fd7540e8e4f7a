#pragma once
// The stage of a difficulty, cloned once per level at the world origin. Its anchors are
// placed by the scene set-up; the game reads only posPlayerBegin, where the character
// stands before it walks into the maze.
#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace corridors {

class Platform : public eng::ComponentT<Platform> {
 public:
  eng::Ref<eng::GameObject> posCameraBegin;
  eng::Ref<eng::GameObject> posCameraEnd;
  eng::Ref<eng::GameObject> posPlayerBegin;

  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
