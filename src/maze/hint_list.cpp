/*
 * Places a marker for each solution-path pair of a level and turns it towards the exit.
 * generationHintList computes all headings first, then has CreateAHint clone and position each
 * marker, and keeps references to those that were made.
 */
#include "maze/hint_list.h"

#include <string>

#include "engine/clone_map.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "maze/hint_path.h"
#include "maze/levels/level.h"
#include "maze/maze_directions.h"

namespace corridors {

void HintList::generationHintList(const Level& level, IntVector2 size) {
  const std::size_t pairs = level.HintArray.size() / 2;
  // Room is added to what the list already holds: a second call appends, so cleanAll must come
  // first for a fresh set.
  hintList.reserve(hintList.size() + pairs);
  const std::vector<MazeDirection> headings = hintHeadings(level);
  for (std::size_t j = 0; j < pairs; ++j) {
    const IntVector2 c(level.HintArray[2 * j + 1], level.HintArray[2 * j]);  // pairs are (row, column)
    if (Hint* h = CreateAHint(c, size)) {
      // The marker's chevron points along the way to the exit.
      h->gameObject()->transform().localRotation = MazeDirections::ToRotation(headings[j]);
      hintList.emplace_back(h);
    }
  }
}

Hint* HintList::CreateAHint(IntVector2 coordinates, IntVector2 size) {
  Hint* hint = eng::instantiate(hintProto.get(), gameObject());
  if (!hint) {
    eng::logError("HintList: no hint template");
    return nullptr;
  }
  hint->coordinates = coordinates;
  eng::GameObject* o = hint->gameObject();
  o->name = "Hint" + std::to_string(coordinates.x) + ", " + std::to_string(coordinates.z);
  // Columns are centred on the set's origin: with 10 of them, column 0 lies at -4.5 and column 9
  // at 4.5. Rows run towards negative z.
  o->transform().localPosition =
      glm::vec3(static_cast<float>(coordinates.x) - static_cast<float>(size.x) * 0.5f + 0.5f, 0.0f,
                -static_cast<float>(coordinates.z) - static_cast<float>(size.z) * 0.5f + 0.5f);
  return hint;
}

void HintList::refs(eng::RefVisitor& v) {
  v("hintProto", hintProto);
  v("hintList", hintList);
}

}  // namespace corridors
