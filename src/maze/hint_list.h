#pragma once
// The set of solution-path markers of one maze. The markers are children of the set's
// object, so showing or hiding that object shows or hides them all at once.
#include <vector>

#include "engine/component.h"
#include "maze/hint.h"
#include "maze/int_vector2.h"

namespace corridors {

class Level;

class HintList : public eng::ComponentT<HintList> {
 public:
  eng::Ref<Hint> hintProto;
  std::vector<eng::Ref<Hint>> hintList;

  // One marker per (row, column) pair of the level's HintArray.
  void generationHintList(const Level& level, IntVector2 size);
  // A marker on the cell, placed relative to the set as the cell is relative to the maze.
  Hint* CreateAHint(IntVector2 coordinates, IntVector2 size);
  // Forgets the markers; their objects go with the set's object.
  void cleanAll() { hintList.clear(); }

  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
