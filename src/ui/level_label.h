#pragma once
// "Easy 3": the mode and level of the maze being played, read when a new maze appears
// ("Daily" and the date on the daily maze).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace corridors {

class Maze;

class LevelLabel : public eng::ComponentT<LevelLabel> {
 public:
  eng::Ref<eng::UIText> label;
  std::vector<std::string> modeNames;  // by mode; "Level" for a mode without one
  // Every frame: the published maze (the maze's instance) changes once per level build.
  void update() override;
  void refs(eng::RefVisitor& v);

 private:
  const Maze* shownFor_ = nullptr;
};

}  // namespace corridors
