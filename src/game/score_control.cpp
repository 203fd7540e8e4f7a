#include "game/score_control.h"

#include <utility>

namespace {
ScoreState& state() { return eng::contextSlots().get<ScoreState>(); }
}  // namespace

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
  s.levelEasy = std::make_shared<SuperInt>(0, "LEVEL_EASY");
  s.levelNormal = std::make_shared<SuperInt>(0, "LEVEL_NORMAL");
  s.levelHard = std::make_shared<SuperInt>(0, "LEVEL_HARD");
  s.levelEasyArray = std::make_shared<SuperArrayInt>(20, 0, "LEVEL_EASY");
  s.levelNormalArray = std::make_shared<SuperArrayInt>(20, 0, "LEVEL_NORMAL");
  s.levelHardArray = std::make_shared<SuperArrayInt>(20, 0, "LEVEL_HARD");
}

void ScoreCOntrol::setCurrentLevel(std::shared_ptr<SuperArrayInt> _levelArray, std::shared_ptr<SuperInt> _level) {
  ensureStaticInit();
  state().levelArray = std::move(_levelArray);
  state().level = std::move(_level);
}

std::shared_ptr<SuperInt> ScoreCOntrol::levelOfMode(int mode) {
  ensureStaticInit();
  switch (mode) {
    case 0: return state().levelEasy;
    case 1: return state().levelNormal;
    case 2: return state().levelHard;
    default: return nullptr;
  }
}

std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelArrayOfMode(int mode) {
  ensureStaticInit();
  switch (mode) {
    case 0: return state().levelEasyArray;
    case 1: return state().levelNormalArray;
    case 2: return state().levelHardArray;
    default: return nullptr;
  }
}
