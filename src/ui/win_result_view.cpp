/*
 * Copies the last win into the panel's texts and marks on each update, skipping any widget that is
 * not set.
 */
#include "ui/win_result_view.h"

#include <string>

#include "game/best_results.h"
#include "ui/attempt_readout.h"

namespace corridors {

void WinResultView::update() {
  const WinResult& r = BestResults::lastWin;
  if (eng::UIText* t = resultText.get()) t->text = attemptSummary(r.timeMs, r.slides);
  if (eng::UIText* t = parText.get()) t->text = r.par > 0 ? "par " + std::to_string(r.par) : std::string();
  // setActive is called only when the state has to change, not every frame.
  if (eng::GameObject* o = parMark.get(); o && o->activeSelf() != r.parMatched()) o->setActive(r.parMatched());
  if (eng::GameObject* o = newBest.get(); o && o->activeSelf() != r.newBest()) o->setActive(r.newBest());
}

}  // namespace corridors
