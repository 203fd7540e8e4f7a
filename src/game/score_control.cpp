/*
 * Creates and hands out the progress objects held in the context's ScoreState. The guide flag and
 * hint count are made once, on first use, while Init rebuilds the per-mode objects each time it
 * runs. The selection made by setCurrentLevel shares ownership of its objects, so it stays valid
 * when Init drops them from the lists.
 */
#include "game/score_control.h"

#include <utility>

#include "game/mode_table.h"

namespace corridors {

namespace {
ScoreState& state() { return eng::contextSlots().get<ScoreState>(); }
}  // namespace

// Creating the objects first is what keeps this dereference from meeting a null pointer.
SuperInt& ScoreLazySuperInt::get() const {
  ScoreCOntrol::ensureStaticInit();
  return *(state().*member_);
}

void ScoreCOntrol::ensureStaticInit() {
  ScoreState& s = state();
  if (s.staticInitDone) return;
  s.staticInitDone = true;
  s.isGuide = std::make_shared<SuperInt>(1, "IS__GUIDE");
  s.hintCount = std::make_shared<SuperInt>(3, "Hint_Count");
}

void ScoreCOntrol::Init() {
  ensureStaticInit();
  ScoreState& s = state();
  s.modeLevels.clear();
  s.modeLevelArrays.clear();
  // Count and stars share one base key without clashing, because the array adds the element's
  // index to it.
  for (const Mode& m : modes()) s.modeLevels.push_back(std::make_shared<SuperInt>(0, m.progressKey));
  for (const Mode& m : modes())
    s.modeLevelArrays.push_back(std::make_shared<SuperArrayInt>(m.levelCount(), 0, m.progressKey));
  s.levelEasy = levelOfMode(0);
  s.levelNormal = levelOfMode(1);
  s.levelHard = levelOfMode(2);
  s.levelEasyArray = levelArrayOfMode(0);
  s.levelNormalArray = levelArrayOfMode(1);
  s.levelHardArray = levelArrayOfMode(2);
}

void ScoreCOntrol::setCurrentLevel(std::shared_ptr<SuperArrayInt> _levelArray, std::shared_ptr<SuperInt> _level) {
  ensureStaticInit();
  state().levelArray = std::move(_levelArray);
  state().level = std::move(_level);
}

std::shared_ptr<SuperInt> ScoreCOntrol::levelOfMode(int mode) {
  ensureStaticInit();
  const ScoreState& s = state();
  // The lists are empty before Init, so this bound also covers that case and gives null.
  if (mode < 0 || mode >= static_cast<int>(s.modeLevels.size())) return nullptr;
  return s.modeLevels[static_cast<std::size_t>(mode)];
}

std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelArrayOfMode(int mode) {
  ensureStaticInit();
  const ScoreState& s = state();
  if (mode < 0 || mode >= static_cast<int>(s.modeLevelArrays.size())) return nullptr;
  return s.modeLevelArrays[static_cast<std::size_t>(mode)];
}

}  // namespace corridors
