#pragma once
// The run's progress objects and the current selection, shared by the menu
// and the play scene. Only static state: it lives for the whole run.
//
// The guide flag and the hint count are made on the first use of ScoreCOntrol
// (Init, setCurrentLevel, or touching isGuide/hintCount), i.e. after the
// platform has put the real settings store in place.
#include <memory>
#include <vector>

#include "game/super_array_int.h"
#include "game/super_int.h"

class ScoreCOntrol {
 public:
  // A SuperInt made on the first use of ScoreCOntrol: use it like a pointer.
  class LazySuperInt {
   public:
    SuperInt* operator->() { return &get(); }
    SuperInt& operator*() { return get(); }
    SuperInt& get();

   private:
    friend class ScoreCOntrol;
    std::shared_ptr<SuperInt> object_;
  };

  // Every mode's completed count and star array, in mode-table order, with the
  // table's keys; empty until the first Init.
  static std::vector<std::shared_ptr<SuperInt>> modeLevels;
  static std::vector<std::shared_ptr<SuperArrayInt>> modeLevelArrays;

  // Views of the first three modes' objects above; null until the first Init.
  static std::shared_ptr<SuperInt> levelEasy;
  static std::shared_ptr<SuperInt> levelNormal;
  static std::shared_ptr<SuperInt> levelHard;
  static std::shared_ptr<SuperArrayInt> levelEasyArray;
  static std::shared_ptr<SuperArrayInt> levelNormalArray;
  static std::shared_ptr<SuperArrayInt> levelHardArray;

  static int mcurrentMode;   // a mode of the mode table (0 Easy, 1 Normal, 2 Hard); not stored
  static int mcurrentLevel;  // 1..the mode's level count; 0 at the start of a run; not stored

  // The selected mode's objects; null until a mode is chosen. They stay on the
  // objects of an earlier Init until setCurrentLevel is called again.
  static std::shared_ptr<SuperInt> level;
  static std::shared_ptr<SuperArrayInt> levelArray;

  static LazySuperInt isGuide;    // "IS__GUIDE", default 1
  static LazySuperInt hintCount;  // "Hint_Count", default 3

  // Makes every mode's progress objects anew from the store: all the completed
  // counts in mode order, then all the star arrays.
  static void Init();
  static void setCurrentLevel(std::shared_ptr<SuperArrayInt> _levelArray, std::shared_ptr<SuperInt> _level);

  // A mode's completed count and star array from the latest Init; null for a
  // mode outside the mode table or before Init.
  static std::shared_ptr<SuperInt> levelOfMode(int mode);
  static std::shared_ptr<SuperArrayInt> levelArrayOfMode(int mode);

  // Back to the start of a run: selection 0/0, no progress objects, guide flag
  // and hint count to be read again on the next use.
  static void resetForTests();

 private:
  static void ensureStaticInit();
  static bool staticInitDone;
};
