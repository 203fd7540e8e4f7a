/*
 * Records the finished attempt as a given win, passing no run record as the daily win does, then
 * shows its stars if there is a panel and logs it.
 */
#include "player/given_win.h"

#include "engine/log.h"
#include "game/attempt.h"
#include "game/play_panels.h"
#include "game/win_rules.h"

namespace corridors {

void winGivenMaze(int par, PlayPanels* panels) {
  const Attempt& attempt = Attempt::current();
  const WinRecord win = recordWin({WinOf::Given, attempt.timeMs(), attempt.slides(), par});
  if (panels) panels->showWinResult(win.stars, "Hand-made");
  eng::logInfo("Hand-made maze solved in " + formatAttemptTime(attempt.timeMs()) + ", " +
               std::to_string(attempt.slides()) + " slides");
}

}  // namespace corridors
