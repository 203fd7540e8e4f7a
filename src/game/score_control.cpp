#include "game/score_control.h"

#include <utility>

#include "game/mode_table.h"

std::vector<std::shared_ptr<SuperInt>> ScoreCOntrol::modeLevels;
std::vector<std::shared_ptr<SuperArrayInt>> ScoreCOntrol::modeLevelArrays;
std::shared_ptr<SuperInt> ScoreCOntrol::levelEasy;
std::shared_ptr<SuperInt> ScoreCOntrol::levelNormal;
std::shared_ptr<SuperInt> ScoreCOntrol::levelHard;
std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelEasyArray;
std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelNormalArray;
std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelHardArray;
int ScoreCOntrol::mcurrentMode = 0;
int ScoreCOntrol::mcurrentLevel = 0;
std::shared_ptr<SuperInt> ScoreCOntrol::level;
std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelArray;
ScoreCOntrol::LazySuperInt ScoreCOntrol::isGuide;
ScoreCOntrol::LazySuperInt ScoreCOntrol::hintCount;
bool ScoreCOntrol::staticInitDone = false;

SuperInt& ScoreCOntrol::LazySuperInt::get() {
  ensureStaticInit();
  return *object_;
}

void ScoreCOntrol::ensureStaticInit() {
  if (staticInitDone) return;
  staticInitDone = true;
  isGuide.object_ = std::make_shared<SuperInt>(1, "IS__GUIDE");
  hintCount.object_ = std::make_shared<SuperInt>(3, "Hint_Count");
}

void ScoreCOntrol::Init() {
  ensureStaticInit();
  modeLevels.clear();
  modeLevelArrays.clear();
  for (const Mode& m : modes()) modeLevels.push_back(std::make_shared<SuperInt>(0, m.progressKey));
  for (const Mode& m : modes())
    modeLevelArrays.push_back(std::make_shared<SuperArrayInt>(m.levelCount(), 0, m.progressKey));
  levelEasy = levelOfMode(0);
  levelNormal = levelOfMode(1);
  levelHard = levelOfMode(2);
  levelEasyArray = levelArrayOfMode(0);
  levelNormalArray = levelArrayOfMode(1);
  levelHardArray = levelArrayOfMode(2);
}

void ScoreCOntrol::setCurrentLevel(std::shared_ptr<SuperArrayInt> _levelArray, std::shared_ptr<SuperInt> _level) {
  ensureStaticInit();
  levelArray = std::move(_levelArray);
  level = std::move(_level);
}

std::shared_ptr<SuperInt> ScoreCOntrol::levelOfMode(int mode) {
  ensureStaticInit();
  if (mode < 0 || mode >= static_cast<int>(modeLevels.size())) return nullptr;
  return modeLevels[static_cast<std::size_t>(mode)];
}

std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelArrayOfMode(int mode) {
  ensureStaticInit();
  if (mode < 0 || mode >= static_cast<int>(modeLevelArrays.size())) return nullptr;
  return modeLevelArrays[static_cast<std::size_t>(mode)];
}

void ScoreCOntrol::resetForTests() {
  modeLevels.clear();
  modeLevelArrays.clear();
  levelEasy.reset();
  levelNormal.reset();
  levelHard.reset();
  levelEasyArray.reset();
  levelNormalArray.reset();
  levelHardArray.reset();
  mcurrentMode = 0;
  mcurrentLevel = 0;
  level.reset();
  levelArray.reset();
  isGuide.object_.reset();
  hintCount.object_.reset();
  staticInitDone = false;
}
