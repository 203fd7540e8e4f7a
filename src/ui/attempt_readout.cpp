#include "ui/attempt_readout.h"

#include "game/attempt.h"

std::string attemptSummary(int timeMs, int slides) {
  return formatAttemptTime(timeMs) + " \u00b7 " + std::to_string(slides) + (slides == 1 ? " slide" : " slides");
}

void AttemptReadout::update() {
  const Attempt& a = Attempt::current();
  if (eng::UIText* t = text.get()) t->text = attemptSummary(a.timeMs(), a.slides());
}
