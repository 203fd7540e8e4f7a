#include "player/given_win.h"

#include <algorithm>

#include "engine/log.h"
#include "game/attempt.h"
#include "game/best_results.h"
#include "game/play_panels.h"
#include "game/score_control.h"

namespace corridors {

void winGivenMaze(int par) {
  const int stars = std::max(1, ScoreCOntrol::hintCount->Get());
  const Attempt& attempt = Attempt::current();
  WinResult& shown = BestResults::lastWin;
  shown = WinResult{};
  shown.timeMs = std::max(attempt.timeMs(), 1);
  shown.slides = std::max(attempt.slides(), 1);
  shown.par = std::max(par, 0);
  if (PlayPanels* panels = PlayPanels::instance) panels->showWinResult(stars, "Hand-made");
  eng::logInfo("Hand-made maze solved in " + formatAttemptTime(attempt.timeMs()) + ", " +
               std::to_string(attempt.slides()) + " slides");
}

}  // namespace corridors
