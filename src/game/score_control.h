#pragma once
// The run's progress objects and the current selection, shared by the menu
// and the play scene. Static names over the context's ScoreState: it lives for the
// whole run.
//
// The guide flag and the hint count are made on the first use of ScoreCOntrol
// (Init, setCurrentLevel, or touching isGuide/hintCount), i.e. after the
// platform has put the real settings store in place.
#include <memory>
#include <vector>

#include "engine/context_slots.h"
#include "game/super_array_int.h"
#include "game/super_int.h"

namespace corridors {

// What ScoreCOntrol's statics read and write: one per context (a slot), so a fresh run
// starts from the defaults below.
struct ScoreState {
  std::vector<std::shared_ptr<SuperInt>> modeLevels;
  std::vector<std::shared_ptr<SuperArrayInt>> modeLevelArrays;
  std::shared_ptr<SuperInt> levelEasy, levelNormal, levelHard;
  std::shared_ptr<SuperArrayInt> levelEasyArray, levelNormalArray, levelHardArray;
  int mcurrentMode = 0;
  int mcurrentLevel = 0;
  std::shared_ptr<SuperInt> level;
  std::shared_ptr<SuperArrayInt> levelArray;
  std::shared_ptr<SuperInt> isGuide, hintCount;
  bool staticInitDone = false;
};

// A SuperInt made on the first use of ScoreCOntrol: use it like a pointer.
class ScoreLazySuperInt {
 public:
  constexpr explicit ScoreLazySuperInt(std::shared_ptr<SuperInt> ScoreState::*member) : member_(member) {}
  SuperInt* operator->() const { return &get(); }
  SuperInt& operator*() const { return get(); }
  SuperInt& get() const;

 private:
  std::shared_ptr<SuperInt> ScoreState::*member_;
};

class ScoreCOntrol {
 public:
  using LazySuperInt = ScoreLazySuperInt;

  // Every mode's completed count and star array, in mode-table order, with the
  // table's keys; empty until the first Init.
  static constexpr eng::SlotField<&ScoreState::modeLevels> modeLevels{};
  static constexpr eng::SlotField<&ScoreState::modeLevelArrays> modeLevelArrays{};

  // Views of the first three modes' objects above; null until the first Init.
  static constexpr eng::SlotField<&ScoreState::levelEasy> levelEasy{};
  static constexpr eng::SlotField<&ScoreState::levelNormal> levelNormal{};
  static constexpr eng::SlotField<&ScoreState::levelHard> levelHard{};
  static constexpr eng::SlotField<&ScoreState::levelEasyArray> levelEasyArray{};
  static constexpr eng::SlotField<&ScoreState::levelNormalArray> levelNormalArray{};
  static constexpr eng::SlotField<&ScoreState::levelHardArray> levelHardArray{};

  // A mode of the mode table (0 Easy, 1 Normal, 2 Hard); not stored.
  static constexpr eng::SlotField<&ScoreState::mcurrentMode> mcurrentMode{};
  // 1..the mode's level count; 0 at the start of a run; not stored.
  static constexpr eng::SlotField<&ScoreState::mcurrentLevel> mcurrentLevel{};

  // The selected mode's objects; null until a mode is chosen. They stay on the
  // objects of an earlier Init until setCurrentLevel is called again.
  static constexpr eng::SlotField<&ScoreState::level> level{};
  static constexpr eng::SlotField<&ScoreState::levelArray> levelArray{};

  static constexpr LazySuperInt isGuide{&ScoreState::isGuide};      // "IS__GUIDE", default 1
  static constexpr LazySuperInt hintCount{&ScoreState::hintCount};  // "Hint_Count", default 3

  // Makes every mode's progress objects anew from the store: all the completed
  // counts in mode order, then all the star arrays.
  static void Init();
  static void setCurrentLevel(std::shared_ptr<SuperArrayInt> _levelArray, std::shared_ptr<SuperInt> _level);

  // A mode's completed count and star array from the latest Init; null for a
  // mode outside the mode table or before Init.
  static std::shared_ptr<SuperInt> levelOfMode(int mode);
  static std::shared_ptr<SuperArrayInt> levelArrayOfMode(int mode);

 private:
  friend class ScoreLazySuperInt;
  static void ensureStaticInit();
};

}  // namespace corridors
