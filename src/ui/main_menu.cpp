/*
 * Runs the menu's two panels and fills them from the saved progress. start() calls
 * ScoreCOntrol::Init() before the texts that read its levels. initSelectLevel() makes one mode's
 * progress the current one and paints the button grid from it, and lockedLevelTapped() reads that
 * same current level. update() advances the tile shake and the locked message, then handles a back
 * press.
 */
#include "ui/main_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "game/attempt.h"
#include "game/best_results.h"
#include "game/continue_choice.h"
#include "game/daily_maze.h"
#include "game/daily_results.h"
#include "game/mode_table.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "ui/a_button.h"
#include "ui/back_press.h"
#include "ui/daily_menu_text.h"
#include "ui/settings_panel.h"
#include "ui/sound_engine.h"

namespace corridors {

namespace {
// The mode the level panel shows: any value outside the table shows the last mode.
int shownMode(int mode) { return modeAt(mode) ? mode : modeCount() - 1; }
}  // namespace

// Keeps a stored count usable as a number of levels: with 20 levels, -3 gives 0 and 25 gives 20.
int clampCompletedCount(int stored, int levels) { return std::clamp(stored, 0, levels); }

int MainMenu::starPictureIndex(int storedValue) const {
  // With no pictures the 0 is not a valid index, so callers must check sprStart before using it.
  // With four pictures a stored 7 gives 3.
  if (sprStart.empty()) return 0;
  return std::clamp(storedValue, 0, static_cast<int>(sprStart.size()) - 1);
}

void MainMenu::start() {
  instance = this;
  if (panelUI) panelUI->setActive(true);
  if (panelLevel) panelLevel->setActive(false);
  ScoreCOntrol::Init();
  DailyMaze::leave();
  if (ads) ads->menuOpened();
  showSoundFlags();
  showModeProgress();
  showDailyProgress();
  showContinue();
}

void MainMenu::showContinue() {
  if (!textContinue) return;
  const ContinueChoice c = continueChoice();
  textContinue->text = std::string(modeAt(c.mode)->name) + " " + std::to_string(c.level);
}

namespace {
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakeWidth = 12.0f;  // canvas units
}  // namespace

void MainMenu::lockedLevelTapped(AButton* tile) {
  if (tile && !PlayerSettings::reducedMotion()) {
    // Puts the last tile back before the new rest position is read. Otherwise a second tap on a
    // tile in mid-swing would take its shifted place as the rest, and the tile would creep
    // sideways.
    if (AButton* old = shaking_.get()) old->transform().localPosition.x = shakeRestX_;
    shaking_ = eng::Ref<AButton>(tile);
    shakeRestX_ = tile->transform().localPosition.x;
    shakeAge_ = 0;
  }
  eng::UIText* t = textLocked.get();
  auto level = ScoreCOntrol::level.get();
  if (!t || !level) return;
  // With n levels completed the next to finish is n + 1: a count of 4 names level 5, and a
  // negative count names level 1.
  const int next = std::max(level->Get(), 0) + 1;
  t->text = "Finish level " + std::to_string(next) + " first";
  t->gameObject()->setActive(true);
  if (textLevelProgress) textLevelProgress->gameObject()->setActive(false);
  // Zero starts the message's clock in update(); a negative value means no message is showing.
  lockedShownFor_ = 0;
}

void MainMenu::updateShake() {
  AButton* tile = shaking_.get();
  if (!tile) return;
  shakeAge_ += eng::time().deltaTime;
  float x = shakeRestX_;
  if (shakeAge_ < kShakeSeconds) {
    // Three quick swings that die away.
    const float t = shakeAge_ / kShakeSeconds;
    // The sine makes three full periods while the width shrinks evenly to nothing. At t = 1/12 it
    // peaks, giving 12 * 11/12 = 11 units to the right.
    x += kShakeWidth * (1.0f - t) * std::sin(t * 6.2831853f * 3.0f);
  } else {
    // x still holds the rest position here, so the last write below puts the tile back exactly.
    shaking_ = eng::Ref<AButton>();
  }
  tile->transform().localPosition.x = x;
}

void MainMenu::update() {
  updateShake();
  if (lockedShownFor_ >= 0) {
    lockedShownFor_ += eng::time().deltaTime;
    // Leaving the level panel ends the message early, so the progress line is back when the panel
    // is next opened.
    const bool over = lockedShownFor_ >= kLockedMessageSeconds || !panelLevel || !panelLevel->activeSelf();
    if (over) {
      lockedShownFor_ = -1;
      if (textLocked) textLocked->gameObject()->setActive(false);
      if (textLevelProgress) textLevelProgress->gameObject()->setActive(true);
    }
  }
  if (!backPressed()) return;
  // An open settings panel takes the press first; only a press it did not use leads from the
  // levels back to the first panel.
  if (closeSettingsOnEscape(settings.get())) return;
  if (!panelUI || !panelLevel) return;
  if (!panelUI->activeSelf() && panelLevel->activeSelf()) {
    panelUI->setActive(true);
    panelLevel->setActive(false);
  }
}

void MainMenu::onDestroy() {
  if (instance == this) instance = nullptr;
}

void MainMenu::refs(eng::RefVisitor& v) {
  v("panelUI", panelUI);
  v("panelLevel", panelLevel);
  v("imageMusic", imageMusic);
  v("imageSFX", imageSFX);
  v("gameObjectArrayButton", gameObjectArrayButton);
  v("textModeProgress", textModeProgress);
  v("textLevelTitle", textLevelTitle);
  v("textLevelProgress", textLevelProgress);
  v("textDailyBest", textDailyBest);
  v("textDailyDays", textDailyDays);
  v("textContinue", textContinue);
  v("textLocked", textLocked);
  v("shaking_", shaking_);
}

void MainMenu::initSelectLevel() {
  const int mode = shownMode(ScoreCOntrol::mcurrentMode);
  initSelectLevelWithType(ScoreCOntrol::levelArrayOfMode(mode), ScoreCOntrol::levelOfMode(mode));
}

void MainMenu::initSelectLevelWithType(std::shared_ptr<SuperArrayInt> levelArray, std::shared_ptr<SuperInt> level) {
  ScoreCOntrol::setCurrentLevel(levelArray, level);
  if (!levelArray || !level) {
    eng::logError("MainMenu: no progress loaded for the level panel");
    return;
  }
  // The store may hold anything (an edited or damaged file): keep the grid in range.
  const int levels = levelArray->N;
  // Clamped for display only: the stored count is logged but not rewritten.
  int completed = clampCompletedCount(level->Get(), levels);
  if (completed != level->Get())
    eng::logError("MainMenu: stored completed count " + std::to_string(level->Get()) + " under " + level->KEY +
                  " is outside 0.." + std::to_string(levels) + "; showing " + std::to_string(completed));

  const int buttons = static_cast<int>(gameObjectArrayButton.size());
  for (int i = 0; i < buttons; ++i) {
    AButton* b = gameObjectArrayButton[static_cast<size_t>(i)].get();
    if (!b) continue;
    // The level after the last completed one is open too: 4 completed opens indices 0 to 4, levels
    // 1 to 5. The second test matters when all are done, as index 20 of 20 is no level.
    const bool unlocked = i <= completed && i < levelArray->N;
    if (b->image) b->image->sprite = unlocked ? sprButtonEnable : sprButtonDisable;
    if (b->star) {
      if (!unlocked) {
        b->star->sprite = sprStartDisable;
      } else if (!sprStart.empty()) {
        int stored = levelArray->Get(i);
        int shown = starPictureIndex(stored);
        if (shown != stored)
          eng::logError("MainMenu: stored star value " + std::to_string(stored) + " under " + levelArray->keyOf(i) +
                        " has no picture; showing " + std::to_string(shown));
        b->star->sprite = sprStart[static_cast<size_t>(shown)];
      }
    }
    if (eng::UIText* t = b->bestTime.get()) {
      // Tiles count from 0 and the best times from level 1. A locked level, or one without stars,
      // skips the lookup and shows no time.
      const int best =
          unlocked && levelArray->Get(i) > 0 ? BestResults::bestTimeMs(ScoreCOntrol::mcurrentMode, i + 1) : 0;
      t->text = best > 0 ? formatAttemptTime(best) : std::string();
    }
    if (auto* w = b->gameObject()->getComponent<eng::Button>()) w->interactable = unlocked;
    // A mode with fewer levels than the grid has buttons leaves the rest out.
    b->gameObject()->setActive(i < levels);
  }

  if (textLevelTitle) textLevelTitle->text = modeAt(shownMode(ScoreCOntrol::mcurrentMode))->name;
  if (textLevelProgress)
    textLevelProgress->text = std::to_string(completed) + "/" + std::to_string(levels) + " completed";
}

void MainMenu::showSoundFlags() {
  // The pictures do not follow the flags by themselves, so this must run again after a flag
  // changes.
  if (imageMusic) imageMusic->sprite = SoundEngine::isSoundMusic ? imageMusicOn : imageMusicOff;
  if (imageSFX) imageSFX->sprite = SoundEngine::isSoundSFX ? imageSFXOn : imageSFXOff;
}

void MainMenu::showModeProgress() {
  for (int mode = 0; mode < static_cast<int>(textModeProgress.size()); ++mode) {
    eng::UIText* t = textModeProgress[static_cast<size_t>(mode)].get();
    auto level = ScoreCOntrol::levelOfMode(mode);
    // A mode without a text or without loaded progress is skipped, and the rest are still filled.
    if (!t || !level) continue;
    t->text =
        std::to_string(clampCompletedCount(level->Get(), levelCount(mode))) + "/" + std::to_string(levelCount(mode));
  }
}

void MainMenu::showDailyProgress() {
  if (textDailyBest) textDailyBest->text = dailyBestText(loadDailyResult(DailyMaze::today()));
  if (textDailyDays) textDailyDays->text = daysPlayedText(dailyDaysPlayed());
}

}  // namespace corridors
