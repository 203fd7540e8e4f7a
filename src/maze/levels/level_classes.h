/*
 * Declares one concrete Level type for each built-in level of the first three modes and one
 * general type for the rest. Callers hold them through a Level pointer: dumpLevels and
 * Maze::Generate2 both get an object from Level::initLevel, call init(), and only then read its
 * size, start, exit, wall masks and path. The named types carry nothing but their own init(),
 * while CatalogueLevel holds a mode and a number as data. The types are independent of each other
 * and share no state declared here.
 */
#pragma once
// The built-in levels. Each class only knows which row of the constant level table
// (level_data.cpp) is its own: the sixty of Easy, Normal and Hard by their names, the
// levels of any later mode of the mode table by mode and number.
#include "maze/levels/level.h"

namespace corridors {

// One type can stand for many levels because the choice lies in its members rather than in its
// name. A mode added to the table therefore needs no new class for each of its levels.
class CatalogueLevel final : public Level {
 public:
  // Both parameters are plain ints, so swapped arguments compile without complaint: the mode comes
  // first. Modes count from 0 and levels from 1, as in the loops of dumpLevels, so (3, 1) is the
  // first level of the fourth mode.
  CatalogueLevel(int mode, int number);
  // Takes no arguments, which is why the mode and number have to be kept from construction until
  // this call.
  void init() override;

 private:
  // Counted from 0, an index into the mode table.
  int mode_;
  // Counted from 1 within its mode, so it names a level only together with mode_.
  int number_;
};

// The named classes have no fields and no constructor of their own, so the type alone says which
// level an object is. Each init() must therefore settle on its own mode and number, and a body
// copied from a neighbour has to have both checked.
class LevelEasy1 final : public Level {
 public:
  void init() override;
};
class LevelEasy2 final : public Level {
 public:
  void init() override;
};
class LevelEasy3 final : public Level {
 public:
  void init() override;
};
class LevelEasy4 final : public Level {
 public:
  void init() override;
};
class LevelEasy5 final : public Level {
 public:
  void init() override;
};
class LevelEasy6 final : public Level {
 public:
  void init() override;
};
class LevelEasy7 final : public Level {
 public:
  void init() override;
};
class LevelEasy8 final : public Level {
 public:
  void init() override;
};
class LevelEasy9 final : public Level {
 public:
  void init() override;
};
class LevelEasy10 final : public Level {
 public:
  void init() override;
};
class LevelEasy11 final : public Level {
 public:
  void init() override;
};
class LevelEasy12 final : public Level {
 public:
  void init() override;
};
class LevelEasy13 final : public Level {
 public:
  void init() override;
};
class LevelEasy14 final : public Level {
 public:
  void init() override;
};
class LevelEasy15 final : public Level {
 public:
  void init() override;
};
class LevelEasy16 final : public Level {
 public:
  void init() override;
};
class LevelEasy17 final : public Level {
 public:
  void init() override;
};
class LevelEasy18 final : public Level {
 public:
  void init() override;
};
class LevelEasy19 final : public Level {
 public:
  void init() override;
};
class LevelEasy20 final : public Level {
 public:
  void init() override;
};

// Numbers start again at 1 in each mode, so LevelNormal1 and LevelEasy1 share a number and differ
// only by mode.
class LevelNormal1 final : public Level {
 public:
  void init() override;
};
class LevelNormal2 final : public Level {
 public:
  void init() override;
};
class LevelNormal3 final : public Level {
 public:
  void init() override;
};
class LevelNormal4 final : public Level {
 public:
  void init() override;
};
class LevelNormal5 final : public Level {
 public:
  void init() override;
};
class LevelNormal6 final : public Level {
 public:
  void init() override;
};
class LevelNormal7 final : public Level {
 public:
  void init() override;
};
class LevelNormal8 final : public Level {
 public:
  void init() override;
};
class LevelNormal9 final : public Level {
 public:
  void init() override;
};
class LevelNormal10 final : public Level {
 public:
  void init() override;
};
class LevelNormal11 final : public Level {
 public:
  void init() override;
};
class LevelNormal12 final : public Level {
 public:
  void init() override;
};
class LevelNormal13 final : public Level {
 public:
  void init() override;
};
class LevelNormal14 final : public Level {
 public:
  void init() override;
};
class LevelNormal15 final : public Level {
 public:
  void init() override;
};
class LevelNormal16 final : public Level {
 public:
  void init() override;
};
class LevelNormal17 final : public Level {
 public:
  void init() override;
};
class LevelNormal18 final : public Level {
 public:
  void init() override;
};
class LevelNormal19 final : public Level {
 public:
  void init() override;
};
class LevelNormal20 final : public Level {
 public:
  void init() override;
};

// A class added to this list needs its own init() definition elsewhere, or the program fails to
// link once the class is used.
class LevelHard1 final : public Level {
 public:
  void init() override;
};
class LevelHard2 final : public Level {
 public:
  void init() override;
};
class LevelHard3 final : public Level {
 public:
  void init() override;
};
class LevelHard4 final : public Level {
 public:
  void init() override;
};
class LevelHard5 final : public Level {
 public:
  void init() override;
};
class LevelHard6 final : public Level {
 public:
  void init() override;
};
class LevelHard7 final : public Level {
 public:
  void init() override;
};
class LevelHard8 final : public Level {
 public:
  void init() override;
};
class LevelHard9 final : public Level {
 public:
  void init() override;
};
class LevelHard10 final : public Level {
 public:
  void init() override;
};
class LevelHard11 final : public Level {
 public:
  void init() override;
};
class LevelHard12 final : public Level {
 public:
  void init() override;
};
class LevelHard13 final : public Level {
 public:
  void init() override;
};
class LevelHard14 final : public Level {
 public:
  void init() override;
};
class LevelHard15 final : public Level {
 public:
  void init() override;
};
class LevelHard16 final : public Level {
 public:
  void init() override;
};
class LevelHard17 final : public Level {
 public:
  void init() override;
};
class LevelHard18 final : public Level {
 public:
  void init() override;
};
class LevelHard19 final : public Level {
 public:
  void init() override;
};
class LevelHard20 final : public Level {
 public:
  void init() override;
};

}  // namespace corridors
