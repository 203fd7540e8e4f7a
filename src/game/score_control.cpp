#include "game/score_control.h"

#include <utility>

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
  levelEasy = std::make_shared<SuperInt>(0, "LEVEL_EASY");
  levelNormal = std::make_shared<SuperInt>(0, "LEVEL_NORMAL");
  levelHard = std::make_shared<SuperInt>(0, "LEVEL_HARD");
  levelEasyArray = std::make_shared<SuperArrayInt>(20, 0, "LEVEL_EASY");
  levelNormalArray = std::make_shared<SuperArrayInt>(20, 0, "LEVEL_NORMAL");
  levelHardArray = std::make_shared<SuperArrayInt>(20, 0, "LEVEL_HARD");
}

void ScoreCOntrol::setCurrentLevel(std::shared_ptr<SuperArrayInt> _levelArray, std::shared_ptr<SuperInt> _level) {
  ensureStaticInit();
  levelArray = std::move(_levelArray);
  level = std::move(_level);
}

std::shared_ptr<SuperInt> ScoreCOntrol::levelOfMode(int mode) {
  ensureStaticInit();
  switch (mode) {
    case 0: return levelEasy;
    case 1: return levelNormal;
    case 2: return levelHard;
    default: return nullptr;
  }
}

std::shared_ptr<SuperArrayInt> ScoreCOntrol::levelArrayOfMode(int mode) {
  ensureStaticInit();
  switch (mode) {
    case 0: return levelEasyArray;
    case 1: return levelNormalArray;
    case 2: return levelHardArray;
    default: return nullptr;
  }
}

void ScoreCOntrol::resetForTests() {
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
