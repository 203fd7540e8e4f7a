#include "game/win_rules.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/best_runs.h"
#include "game/daily_maze.h"
#include "game/score_control.h"

namespace corridors {

namespace {

// The win panel's result of a maze outside the catalogue, before any best is compared.
WinResult& freshResult(const WinAttempt& attempt) {
  WinResult& shown = BestResults::lastWin;
  shown = WinResult{};
  // A win takes some time and at least one slide; 0 would read as "none yet".
  shown.timeMs = std::max(attempt.timeMs, 1);
  shown.slides = std::max(attempt.slides, 1);
  shown.par = std::max(attempt.par, 0);
  return shown;
}

void keepRun(const std::string& base, const WinResult& result, const RunRecord* run) {
  if (run) keepBestRun(base, result.timeMs, result.slides, *run);
}

void recordLevelWin(const WinAttempt& attempt, WinRecord& win) {
  const int finished = ScoreCOntrol::mcurrentLevel;
  const int mode = ScoreCOntrol::mcurrentMode;
  win.level = finished;
  if (ScoreCOntrol::level) {
    // Only the first level not yet completed (or one beyond it) raises the count:
    // replaying a completed one, the newest included, unlocks nothing.
    if (finished - 1 >= ScoreCOntrol::level->Get()) {
      ScoreCOntrol::level->PlusAndSave(1);
      win.unlocked = true;
    }
  } else {
    eng::logError("Player: no mode selected; the win unlocks nothing");
  }
  if (ScoreCOntrol::levelArray) {
    ScoreCOntrol::levelArray->Set(finished - 1, win.stars);
    ScoreCOntrol::levelArray->Save(-1);
  } else {
    eng::logError("Player: no mode selected; the stars are not kept");
  }
  win.result = BestResults::recordWin(mode, finished, attempt.timeMs, attempt.slides, attempt.par);
  keepRun(levelRunKey(mode, finished), win.result, attempt.run);
  ScoreCOntrol::mcurrentLevel = finished + 1;
}

void recordDailyWin(const WinAttempt& attempt, WinRecord& win) {
  const CalendarDate date = DailyMaze::date();
  WinResult& shown = freshResult(attempt);
  const DailyResult before = loadDailyResult(date);
  win.daily = recordDailyWin(date, shown.timeMs, shown.slides, win.stars);
  shown.newBestTime = win.daily.newBestTime;
  shown.newBestSlides = win.daily.newBestSlides;
  if (before.won()) {
    shown.previousTimeMs = before.timeMs;
    shown.previousSlides = before.slides;
  }
  win.result = shown;
  keepRun(dailyRunKey(date), shown, attempt.run);
}

void recordGivenWin(const WinAttempt& attempt, WinRecord& win) { win.result = freshResult(attempt); }

}  // namespace

WinRecord recordWin(const WinAttempt& attempt) {
  WinRecord win;
  win.stars = std::max(1, ScoreCOntrol::hintCount->Get());
  eng::SettingsBatch batch;  // the count, the star, the bests and the run together, or none
  switch (attempt.of) {
    case WinOf::Level: recordLevelWin(attempt, win); break;
    case WinOf::Daily: recordDailyWin(attempt, win); break;
    case WinOf::Given: recordGivenWin(attempt, win); break;
  }
  return win;
}

}  // namespace corridors
