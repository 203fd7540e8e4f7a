/*
 * Fills the win panel each time update() runs, working only from the WinResult in
 * BestResults::lastWin. Each reference is looked up and skipped when it gives null, so a panel
 * lacking some widgets still works.
 */
#include "ui/win_result_view.h"

#include <string>

#include "game/attempt.h"
#include "game/best_results.h"
#include "ui/attempt_readout.h"

namespace corridors {

namespace {
// "best 1:15 · 107"; a half that was never stored shows as a dash.
std::string previousBestText(const WinResult& r) {
  if (r.firstClear()) return std::string();
  // Zero or less counts as not stored, so a previous time of 0 with 107 slides gives "best - ·
  // 107".
  const std::string time = r.previousTimeMs > 0 ? formatAttemptTime(r.previousTimeMs) : "-";
  const std::string slides = r.previousSlides > 0 ? std::to_string(r.previousSlides) : "-";
  return "best " + time + " \u00b7 " + slides;
}
}  // namespace

std::string beatenText(const WinResult& r) {
  // Tested ahead of the bests, so a first clear gets this text whatever the other two flags say.
  if (r.firstClear()) return "First clear!";
  if (r.newBestTime && r.newBestSlides) return "New best time! Fewest slides!";
  if (r.newBestTime) return "New best time!";
  if (r.newBestSlides) return "Fewest slides!";
  return std::string();
}

void WinResultView::update() {
  const WinResult& r = BestResults::lastWin;
  if (eng::UIText* t = resultText.get()) t->text = attemptSummary(r.timeMs, r.slides);
  if (eng::UIText* t = parText.get()) t->text = r.par > 0 ? "par " + std::to_string(r.par) : std::string();
  if (eng::GameObject* o = parMark.get(); o && o->activeSelf() != r.parMatched()) o->setActive(r.parMatched());
  if (eng::GameObject* o = newBest.get()) {
    if (o->activeSelf() != r.newBest()) o->setActive(r.newBest());
    if (auto* t = o->getComponent<eng::UIText>()) t->text = beatenText(r);
  }
  // Equal flags mean the wrong state here, since the subtitle must be the opposite of newBest:
  // both true hides it, both false shows it.
  if (eng::GameObject* o = subtitle.get(); o && o->activeSelf() == r.newBest()) o->setActive(!r.newBest());
  if (eng::UIText* t = previousBest.get()) t->text = previousBestText(r);
}

}  // namespace corridors
