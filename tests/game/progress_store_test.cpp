/*
 * Checks how progress counts, star arrays, the guide flag and the hint count move between memory
 * and the settings store. The fixture installs a memory store that logs its traffic, so a test can
 * compare exact keys and their order as well as values. Data is seeded into the store first, then
 * ScoreCOntrol::Init or a constructor loads it, changes are made, and the store or a second Init
 * shows what was kept. The ScoreCOntrol objects are static state, which is why each test starts
 * from the fixture's fresh game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/mode_table.h"
#include "game/score_control.h"
#include "game/super_array_int.h"
#include "game/super_int.h"
#include "support/fresh_game_test.h"

using namespace corridors;

namespace {

// A memory store that remembers every key read and every write, in order.
class RecordingStore : public eng::MemorySettingsStore {
 public:
  // Logs the key before passing the call on. A test that calls store->getInt itself is logged too,
  // so it must call forget() before counting the game's reads.
  int getInt(const std::string& key, int defaultValue) override {
    reads.push_back(key);
    return MemorySettingsStore::getInt(key, defaultValue);
  }
  void setInt(const std::string& key, int value) override {
    writes.emplace_back(key, value);
    MemorySettingsStore::setInt(key, value);
  }
  // Clears the two logs but leaves the stored values in place.
  void forget() {
    reads.clear();
    writes.clear();
  }
  std::vector<std::string> reads;
  std::vector<std::pair<std::string, int>> writes;
};

// Both ends are included: keys("LEVEL_HARD", 0, 19) gives twenty keys. If from is greater than to,
// the result is empty.
std::vector<std::string> keys(const std::string& base, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(base + std::to_string(i));
  return out;
}

class ProgressStore : public FreshGameTest {
 protected:
  // The base set-up runs first, so nothing it does can replace this store. The raw pointer must be
  // taken before the move, which leaves owned null; from then on the settings own the store and
  // the pointer only borrows it.
  void SetUp() override {
    FreshGameTest::SetUp();
    auto owned = std::make_unique<RecordingStore>();
    store = owned.get();
    eng::setSettings(std::move(owned));
  }
  RecordingStore* store = nullptr;
};

TEST_F(ProgressStore, FreshInstallReadsDefaultsInOrderAndWritesNothing) {
  ScoreCOntrol::Init();
  // The first use loads the guide flag and the hint count, then Init's objects: the
  // completed counts, then the star arrays, each in mode order. The first three modes
  // keep the keys the game has always stored under; a later mode adds its own.
  std::vector<std::string> counts = {"LEVEL_EASY", "LEVEL_NORMAL", "LEVEL_HARD"};
  for (int mode = 3; mode < modeCount(); ++mode) counts.push_back(modeAt(mode)->progressKey);
  std::vector<std::string> expected = {"IS__GUIDE", "Hint_Count"};
  expected.insert(expected.end(), counts.begin(), counts.end());
  for (int mode = 0; mode < modeCount(); ++mode)
    for (const auto& k : keys(counts[static_cast<size_t>(mode)], 0, levelCount(mode) - 1)) expected.push_back(k);
  EXPECT_EQ(store->reads, expected);
  EXPECT_TRUE(store->writes.empty());

  for (int mode = 0; mode < 3; ++mode) {
    EXPECT_EQ(ScoreCOntrol::levelOfMode(mode)->Get(), 0);
    auto stars = ScoreCOntrol::levelArrayOfMode(mode);
    ASSERT_EQ(stars->N, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(stars->Get(i), 0);
  }
  EXPECT_EQ(ScoreCOntrol::isGuide->Get(), 1);
  EXPECT_EQ(ScoreCOntrol::hintCount->Get(), 3);
  EXPECT_EQ(ScoreCOntrol::mcurrentMode, 0);
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 0);
  // Init loads the objects but selects no mode, so level is null until setCurrentLevel.
  EXPECT_EQ(ScoreCOntrol::level, nullptr);
}

TEST_F(ProgressStore, StoredValuesAreLoadedAndTheBareKeyIsItsOwnEntry) {
  // The qualified call bypasses the logging override, so seeding leaves no entry in writes. It has
  // to come before Init, which does the loading.
  store->MemorySettingsStore::setInt("LEVEL_HARD", 4);
  store->MemorySettingsStore::setInt("LEVEL_HARD0", 2);
  store->MemorySettingsStore::setInt("LEVEL_HARD19", 3);
  store->MemorySettingsStore::setInt("Hint_Count", 0);
  ScoreCOntrol::Init();
  EXPECT_EQ(ScoreCOntrol::levelHard->Get(), 4);
  EXPECT_EQ(ScoreCOntrol::levelHardArray->Get(0), 2);
  EXPECT_EQ(ScoreCOntrol::levelHardArray->Get(19), 3);
  // Filling LEVEL_HARD0 must not leak into another mode's array.
  EXPECT_EQ(ScoreCOntrol::levelEasyArray->Get(0), 0);
  EXPECT_EQ(ScoreCOntrol::hintCount->Get(), 0);
}

// The bare LEVEL_HARD key belongs to the completed count, so building the array must not read it.
TEST_F(ProgressStore, ArrayReadsOnlyItsElementKeys) {
  SuperArrayInt hard(20, 0, "LEVEL_HARD");
  EXPECT_EQ(store->reads, keys("LEVEL_HARD", 0, 19));
}

TEST_F(ProgressStore, SaveAllWritesEveryKeyInOrderSaveOneWritesOne) {
  SuperArrayInt easy(20, 0, "LEVEL_EASY");
  // Set changes memory alone. Each element gets a different value, so a write shifted by one index
  // would show up.
  for (int i = 0; i < 20; ++i) easy.Set(i, i + 1);
  EXPECT_TRUE(store->writes.empty());

  easy.Save(5);
  EXPECT_EQ(store->writes, (std::vector<std::pair<std::string, int>>{{"LEVEL_EASY5", 6}}));

  store->forget();
  // Index -1 means the whole array, where Save(5) above wrote just element 5 with its value 5 + 1
  // = 6.
  easy.Save(-1);
  ASSERT_EQ(store->writes.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(store->writes[i], std::make_pair("LEVEL_EASY" + std::to_string(i), i + 1));
}

// The four plain Set and Plus calls fall back to the default 0 after the second Init, while the
// AndSave calls survive it.
TEST_F(ProgressStore, UnsavedChangesAreLostAtTheNextInit) {
  ScoreCOntrol::Init();
  ScoreCOntrol::levelEasy->Set(5);
  ScoreCOntrol::levelNormal->Plus(2);
  ScoreCOntrol::levelEasyArray->Set(0, 3);
  ScoreCOntrol::levelNormalArray->Plus(1, 2);
  ScoreCOntrol::levelHard->PlusAndSave(2);
  ScoreCOntrol::levelHardArray->SetAndSave(4, 3);
  // Adds to the 3 saved just before, so element 4 reloads as 4.
  ScoreCOntrol::levelHardArray->PlusAndSave(4, 1);
  ScoreCOntrol::Init();
  EXPECT_EQ(ScoreCOntrol::levelEasy->Get(), 0);
  EXPECT_EQ(ScoreCOntrol::levelNormal->Get(), 0);
  EXPECT_EQ(ScoreCOntrol::levelEasyArray->Get(0), 0);
  EXPECT_EQ(ScoreCOntrol::levelNormalArray->Get(1), 0);
  EXPECT_EQ(ScoreCOntrol::levelHard->Get(), 2);
  EXPECT_EQ(ScoreCOntrol::levelHardArray->Get(4), 4);
}

TEST_F(ProgressStore, GuideAndHintsAreReadOnceAndSavedAtOnce) {
  // Starts from the default of 3, so the store ends up with 6. Init has not run here: both objects
  // work without it.
  ScoreCOntrol::hintCount->PlusAndSave(3);
  ScoreCOntrol::isGuide->SetAndSave(0);
  EXPECT_EQ(store->getInt("Hint_Count", -1), 6);
  EXPECT_EQ(store->getInt("IS__GUIDE", -1), 0);

  store->MemorySettingsStore::setInt("Hint_Count", 10);  // changed behind the game's back
  // Drops the reads made by the two checks above, so the count below covers Init alone.
  store->forget();
  ScoreCOntrol::Init();
  EXPECT_EQ(ScoreCOntrol::hintCount->Get(), 6);
  EXPECT_EQ(std::count(store->reads.begin(), store->reads.end(), "Hint_Count"), 0);
}

TEST_F(ProgressStore, AddItemStoresOnlyTheNewElement) {
  SuperArrayInt easy(20, 0, "LEVEL_EASY");
  // The new element goes to the old end: index 20 of an array of 20, stored under LEVEL_EASY20,
  // and N grows to 21.
  easy.AddItem(7);
  EXPECT_EQ(easy.N, 21);
  EXPECT_EQ(easy.Get(20), 7);
  EXPECT_EQ(store->writes, (std::vector<std::pair<std::string, int>>{{"LEVEL_EASY20", 7}}));
}

TEST_F(ProgressStore, SelectionAliasesTheChosenObjects) {
  ScoreCOntrol::Init();
  // The selection shares the chosen objects instead of copying them, so saving through level and
  // levelArray changes the Normal mode's own values.
  ScoreCOntrol::setCurrentLevel(ScoreCOntrol::levelNormalArray, ScoreCOntrol::levelNormal);
  ScoreCOntrol::level->PlusAndSave(1);
  ScoreCOntrol::levelArray->SetAndSave(0, 2);
  EXPECT_EQ(ScoreCOntrol::levelNormal->Get(), 1);
  EXPECT_EQ(ScoreCOntrol::levelNormalArray->Get(0), 2);
  EXPECT_EQ(ScoreCOntrol::levelEasy->Get(), 0);

  // A new load makes new objects; the selection stays on the old ones until a mode is chosen again.
  std::shared_ptr<SuperInt> old = ScoreCOntrol::level;
  ScoreCOntrol::Init();
  EXPECT_EQ(ScoreCOntrol::level, old);
  EXPECT_NE(ScoreCOntrol::level, ScoreCOntrol::levelNormal);
  // The new object reads back the 1 that PlusAndSave stored through the old one.
  EXPECT_EQ(ScoreCOntrol::levelNormal->Get(), 1);
}

// Four bad indices times six calls give 24 log lines. Index -1 is left out because Save takes it
// as the whole array.
TEST_F(ProgressStore, BadIndicesAreLoggedAndTouchNothing) {
  SuperArrayInt easy(20, 5, "LEVEL_EASY");
  eng::LogCapture log;
  store->forget();
  for (int index : {-2, 20, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(index);
    // 5 is both the default and the value of each element here.
    EXPECT_EQ(easy.Get(index), 5);
    easy.Set(index, 1);
    easy.SetAndSave(index, 1);
    easy.Plus(index, 1);
    easy.PlusAndSave(index, 1);
    easy.Save(index);
  }
  EXPECT_TRUE(store->writes.empty());
  EXPECT_EQ(log.lines().size(), 4u * 6u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(easy.Get(i), 5);
}

TEST_F(ProgressStore, PlusSaturatesInsteadOfOverflowing) {
  // INT_MAX - 1 plus 3 would overflow, so the sum stops at INT_MAX; that value is also saved, and
  // the clamp logs one line.
  store->MemorySettingsStore::setInt("Hint_Count", INT_MAX - 1);
  SuperInt hints(3, "Hint_Count");
  eng::LogCapture log;
  hints.PlusAndSave(3);
  EXPECT_EQ(hints.Get(), INT_MAX);
  EXPECT_EQ(store->getInt("Hint_Count", 0), INT_MAX);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
