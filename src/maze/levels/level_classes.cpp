#include "maze/levels/level_classes.h"

#include "maze/levels/level_data.h"

const LevelData* findLevelData(int mode, int level) {
  if (!isCatalogueLevel(mode, level)) return nullptr;
  return &kLevelData[mode][level - 1];
}

void LevelEasy1::init() { fillFrom(kLevelData[0][0]); }
void LevelEasy2::init() { fillFrom(kLevelData[0][1]); }
void LevelEasy3::init() { fillFrom(kLevelData[0][2]); }
void LevelEasy4::init() { fillFrom(kLevelData[0][3]); }
void LevelEasy5::init() { fillFrom(kLevelData[0][4]); }
void LevelEasy6::init() { fillFrom(kLevelData[0][5]); }
void LevelEasy7::init() { fillFrom(kLevelData[0][6]); }
void LevelEasy8::init() { fillFrom(kLevelData[0][7]); }
void LevelEasy9::init() { fillFrom(kLevelData[0][8]); }
void LevelEasy10::init() { fillFrom(kLevelData[0][9]); }
void LevelEasy11::init() { fillFrom(kLevelData[0][10]); }
void LevelEasy12::init() { fillFrom(kLevelData[0][11]); }
void LevelEasy13::init() { fillFrom(kLevelData[0][12]); }
void LevelEasy14::init() { fillFrom(kLevelData[0][13]); }
void LevelEasy15::init() { fillFrom(kLevelData[0][14]); }
void LevelEasy16::init() { fillFrom(kLevelData[0][15]); }
void LevelEasy17::init() { fillFrom(kLevelData[0][16]); }
void LevelEasy18::init() { fillFrom(kLevelData[0][17]); }
void LevelEasy19::init() { fillFrom(kLevelData[0][18]); }
void LevelEasy20::init() { fillFrom(kLevelData[0][19]); }

void LevelNormal1::init() { fillFrom(kLevelData[1][0]); }
void LevelNormal2::init() { fillFrom(kLevelData[1][1]); }
void LevelNormal3::init() { fillFrom(kLevelData[1][2]); }
void LevelNormal4::init() { fillFrom(kLevelData[1][3]); }
void LevelNormal5::init() { fillFrom(kLevelData[1][4]); }
void LevelNormal6::init() { fillFrom(kLevelData[1][5]); }
void LevelNormal7::init() { fillFrom(kLevelData[1][6]); }
void LevelNormal8::init() { fillFrom(kLevelData[1][7]); }
void LevelNormal9::init() { fillFrom(kLevelData[1][8]); }
void LevelNormal10::init() { fillFrom(kLevelData[1][9]); }
void LevelNormal11::init() { fillFrom(kLevelData[1][10]); }
void LevelNormal12::init() { fillFrom(kLevelData[1][11]); }
void LevelNormal13::init() { fillFrom(kLevelData[1][12]); }
void LevelNormal14::init() { fillFrom(kLevelData[1][13]); }
void LevelNormal15::init() { fillFrom(kLevelData[1][14]); }
void LevelNormal16::init() { fillFrom(kLevelData[1][15]); }
void LevelNormal17::init() { fillFrom(kLevelData[1][16]); }
void LevelNormal18::init() { fillFrom(kLevelData[1][17]); }
void LevelNormal19::init() { fillFrom(kLevelData[1][18]); }
void LevelNormal20::init() { fillFrom(kLevelData[1][19]); }

void LevelHard1::init() { fillFrom(kLevelData[2][0]); }
void LevelHard2::init() { fillFrom(kLevelData[2][1]); }
void LevelHard3::init() { fillFrom(kLevelData[2][2]); }
void LevelHard4::init() { fillFrom(kLevelData[2][3]); }
void LevelHard5::init() { fillFrom(kLevelData[2][4]); }
void LevelHard6::init() { fillFrom(kLevelData[2][5]); }
void LevelHard7::init() { fillFrom(kLevelData[2][6]); }
void LevelHard8::init() { fillFrom(kLevelData[2][7]); }
void LevelHard9::init() { fillFrom(kLevelData[2][8]); }
void LevelHard10::init() { fillFrom(kLevelData[2][9]); }
void LevelHard11::init() { fillFrom(kLevelData[2][10]); }
void LevelHard12::init() { fillFrom(kLevelData[2][11]); }
void LevelHard13::init() { fillFrom(kLevelData[2][12]); }
void LevelHard14::init() { fillFrom(kLevelData[2][13]); }
void LevelHard15::init() { fillFrom(kLevelData[2][14]); }
void LevelHard16::init() { fillFrom(kLevelData[2][15]); }
void LevelHard17::init() { fillFrom(kLevelData[2][16]); }
void LevelHard18::init() { fillFrom(kLevelData[2][17]); }
void LevelHard19::init() { fillFrom(kLevelData[2][18]); }
void LevelHard20::init() { fillFrom(kLevelData[2][19]); }

namespace {

using Factory = std::unique_ptr<Level> (*)();

template <class T>
std::unique_ptr<Level> make() {
  return std::make_unique<T>();
}

const Factory kFactories[kModeCount][kLevelsPerMode] = {
    {
        make<LevelEasy1>,
        make<LevelEasy2>,
        make<LevelEasy3>,
        make<LevelEasy4>,
        make<LevelEasy5>,
        make<LevelEasy6>,
        make<LevelEasy7>,
        make<LevelEasy8>,
        make<LevelEasy9>,
        make<LevelEasy10>,
        make<LevelEasy11>,
        make<LevelEasy12>,
        make<LevelEasy13>,
        make<LevelEasy14>,
        make<LevelEasy15>,
        make<LevelEasy16>,
        make<LevelEasy17>,
        make<LevelEasy18>,
        make<LevelEasy19>,
        make<LevelEasy20>,
    },
    {
        make<LevelNormal1>,
        make<LevelNormal2>,
        make<LevelNormal3>,
        make<LevelNormal4>,
        make<LevelNormal5>,
        make<LevelNormal6>,
        make<LevelNormal7>,
        make<LevelNormal8>,
        make<LevelNormal9>,
        make<LevelNormal10>,
        make<LevelNormal11>,
        make<LevelNormal12>,
        make<LevelNormal13>,
        make<LevelNormal14>,
        make<LevelNormal15>,
        make<LevelNormal16>,
        make<LevelNormal17>,
        make<LevelNormal18>,
        make<LevelNormal19>,
        make<LevelNormal20>,
    },
    {
        make<LevelHard1>,
        make<LevelHard2>,
        make<LevelHard3>,
        make<LevelHard4>,
        make<LevelHard5>,
        make<LevelHard6>,
        make<LevelHard7>,
        make<LevelHard8>,
        make<LevelHard9>,
        make<LevelHard10>,
        make<LevelHard11>,
        make<LevelHard12>,
        make<LevelHard13>,
        make<LevelHard14>,
        make<LevelHard15>,
        make<LevelHard16>,
        make<LevelHard17>,
        make<LevelHard18>,
        make<LevelHard19>,
        make<LevelHard20>,
    },
};

}  // namespace

std::unique_ptr<Level> Level::initLevel(int mode, int level) {
  if (mode < 0 || mode >= kModeCount) return nullptr;
  if (level < 1 || level > kLevelsPerMode) return nullptr;
  return kFactories[mode][level - 1]();
}
