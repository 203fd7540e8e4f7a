/*
 * Connects a mode and level number to a Level object and to the constant data that fills it.
 * Creation and filling are separate: initLevel picks a class and returns an object with default
 * fields, and its init() later finds the record and copies it through fillFrom. The named classes
 * differ only in the pair of numbers they pass on, while CatalogueLevel carries its pair as
 * members and so covers the remaining slots.
 */
#include "maze/levels/level_classes.h"

#include "maze/levels/level_data.h"

namespace corridors {

// Gives a pointer into the constant table, so the caller does not own it, or null when there is no
// record.
const LevelData* findLevelData(int mode, int level) {
  // The mode table and the data table are bounded separately, so a slot may exist in the first and
  // have no data in the second. The tests run left to right, and the mode bound must precede the
  // read of kLevelData[mode].
  if (!isCatalogueLevel(mode, level) || mode >= kLevelDataModes || level > kLevelData[mode].count) return nullptr;
  return &kLevelData[mode].levels[level - 1];
}

void Level::fillFromCatalogue(int mode, int number) {
  // Without a record nothing is touched: a fresh object keeps WIDTH and HEIGHT at 0 and its
  // vectors empty.
  if (const LevelData* data = findLevelData(mode, number)) fillFrom(*data);
}

// The pair is stored unchecked; findLevelData tests it each time init() runs.
CatalogueLevel::CatalogueLevel(int mode, int number) : mode_(mode), number_(number) {}

void CatalogueLevel::init() { fillFromCatalogue(mode_, number_); }

// The first argument is the mode's index, 0 for this family, and the second is the level number
// counted from 1. The pair must match the class's place in kFactories, or initLevel would return
// an object that fills itself with another level.
void LevelEasy1::init() { fillFromCatalogue(0, 1); }
void LevelEasy2::init() { fillFromCatalogue(0, 2); }
void LevelEasy3::init() { fillFromCatalogue(0, 3); }
void LevelEasy4::init() { fillFromCatalogue(0, 4); }
void LevelEasy5::init() { fillFromCatalogue(0, 5); }
void LevelEasy6::init() { fillFromCatalogue(0, 6); }
void LevelEasy7::init() { fillFromCatalogue(0, 7); }
void LevelEasy8::init() { fillFromCatalogue(0, 8); }
void LevelEasy9::init() { fillFromCatalogue(0, 9); }
void LevelEasy10::init() { fillFromCatalogue(0, 10); }
void LevelEasy11::init() { fillFromCatalogue(0, 11); }
void LevelEasy12::init() { fillFromCatalogue(0, 12); }
void LevelEasy13::init() { fillFromCatalogue(0, 13); }
void LevelEasy14::init() { fillFromCatalogue(0, 14); }
void LevelEasy15::init() { fillFromCatalogue(0, 15); }
void LevelEasy16::init() { fillFromCatalogue(0, 16); }
void LevelEasy17::init() { fillFromCatalogue(0, 17); }
void LevelEasy18::init() { fillFromCatalogue(0, 18); }
void LevelEasy19::init() { fillFromCatalogue(0, 19); }
void LevelEasy20::init() { fillFromCatalogue(0, 20); }

// Mode 1, with the same numbering from 1 to 20.
void LevelNormal1::init() { fillFromCatalogue(1, 1); }
void LevelNormal2::init() { fillFromCatalogue(1, 2); }
void LevelNormal3::init() { fillFromCatalogue(1, 3); }
void LevelNormal4::init() { fillFromCatalogue(1, 4); }
void LevelNormal5::init() { fillFromCatalogue(1, 5); }
void LevelNormal6::init() { fillFromCatalogue(1, 6); }
void LevelNormal7::init() { fillFromCatalogue(1, 7); }
void LevelNormal8::init() { fillFromCatalogue(1, 8); }
void LevelNormal9::init() { fillFromCatalogue(1, 9); }
void LevelNormal10::init() { fillFromCatalogue(1, 10); }
void LevelNormal11::init() { fillFromCatalogue(1, 11); }
void LevelNormal12::init() { fillFromCatalogue(1, 12); }
void LevelNormal13::init() { fillFromCatalogue(1, 13); }
void LevelNormal14::init() { fillFromCatalogue(1, 14); }
void LevelNormal15::init() { fillFromCatalogue(1, 15); }
void LevelNormal16::init() { fillFromCatalogue(1, 16); }
void LevelNormal17::init() { fillFromCatalogue(1, 17); }
void LevelNormal18::init() { fillFromCatalogue(1, 18); }
void LevelNormal19::init() { fillFromCatalogue(1, 19); }
void LevelNormal20::init() { fillFromCatalogue(1, 20); }

// Mode 2, the last with named classes; initLevel serves higher modes through CatalogueLevel.
void LevelHard1::init() { fillFromCatalogue(2, 1); }
void LevelHard2::init() { fillFromCatalogue(2, 2); }
void LevelHard3::init() { fillFromCatalogue(2, 3); }
void LevelHard4::init() { fillFromCatalogue(2, 4); }
void LevelHard5::init() { fillFromCatalogue(2, 5); }
void LevelHard6::init() { fillFromCatalogue(2, 6); }
void LevelHard7::init() { fillFromCatalogue(2, 7); }
void LevelHard8::init() { fillFromCatalogue(2, 8); }
void LevelHard9::init() { fillFromCatalogue(2, 9); }
void LevelHard10::init() { fillFromCatalogue(2, 10); }
void LevelHard11::init() { fillFromCatalogue(2, 11); }
void LevelHard12::init() { fillFromCatalogue(2, 12); }
void LevelHard13::init() { fillFromCatalogue(2, 13); }
void LevelHard14::init() { fillFromCatalogue(2, 14); }
void LevelHard15::init() { fillFromCatalogue(2, 15); }
void LevelHard16::init() { fillFromCatalogue(2, 16); }
void LevelHard17::init() { fillFromCatalogue(2, 17); }
void LevelHard18::init() { fillFromCatalogue(2, 18); }
void LevelHard19::init() { fillFromCatalogue(2, 19); }
void LevelHard20::init() { fillFromCatalogue(2, 20); }

namespace {

using Factory = std::unique_ptr<Level> (*)();

// Each instantiation is a plain function with the Factory signature, which lets classes of
// different types share one table.
template <class T>
std::unique_ptr<Level> make() {
  return std::make_unique<T>();
}

// The families the game has always shipped as classes of their own, in mode order.
constexpr int kNamedModes = 3, kNamedLevels = 20;
// Indexed by mode, then by level number minus 1, so the order of entries is what ties a number to
// its class. A row with fewer than 20 entries would still compile, with null pointers at its end
// that initLevel would call.
const Factory kFactories[kNamedModes][kNamedLevels] = {
    {
        make<LevelEasy1>,  make<LevelEasy2>,  make<LevelEasy3>,  make<LevelEasy4>,  make<LevelEasy5>,
        make<LevelEasy6>,  make<LevelEasy7>,  make<LevelEasy8>,  make<LevelEasy9>,  make<LevelEasy10>,
        make<LevelEasy11>, make<LevelEasy12>, make<LevelEasy13>, make<LevelEasy14>, make<LevelEasy15>,
        make<LevelEasy16>, make<LevelEasy17>, make<LevelEasy18>, make<LevelEasy19>, make<LevelEasy20>,
    },
    {
        make<LevelNormal1>,  make<LevelNormal2>,  make<LevelNormal3>,  make<LevelNormal4>,  make<LevelNormal5>,
        make<LevelNormal6>,  make<LevelNormal7>,  make<LevelNormal8>,  make<LevelNormal9>,  make<LevelNormal10>,
        make<LevelNormal11>, make<LevelNormal12>, make<LevelNormal13>, make<LevelNormal14>, make<LevelNormal15>,
        make<LevelNormal16>, make<LevelNormal17>, make<LevelNormal18>, make<LevelNormal19>, make<LevelNormal20>,
    },
    {
        make<LevelHard1>,  make<LevelHard2>,  make<LevelHard3>,  make<LevelHard4>,  make<LevelHard5>,
        make<LevelHard6>,  make<LevelHard7>,  make<LevelHard8>,  make<LevelHard9>,  make<LevelHard10>,
        make<LevelHard11>, make<LevelHard12>, make<LevelHard13>, make<LevelHard14>, make<LevelHard15>,
        make<LevelHard16>, make<LevelHard17>, make<LevelHard18>, make<LevelHard19>, make<LevelHard20>,
    },
};

}  // namespace

std::unique_ptr<Level> Level::initLevel(int mode, int level) {
  if (modeAt(mode) == nullptr) return nullptr;
  if (!isCatalogueLevel(mode, level)) return nullptr;
  // Mode 1, level 7 calls kFactories[1][6] and yields a LevelNormal7. A catalogue level past 20,
  // or in a mode from 3 up, falls through to CatalogueLevel, so the table is not read outside its
  // bounds.
  if (mode < kNamedModes && level <= kNamedLevels) return kFactories[mode][level - 1]();
  return std::make_unique<CatalogueLevel>(mode, level);
}

}  // namespace corridors
