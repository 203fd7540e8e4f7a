#include "ui/attempt_readout.h"

#include "game/attempt.h"

namespace corridors {

std::string attemptSummary(int timeMs, int slides) {
  std::string s;
  writeAttemptSummary(s, timeMs, slides);
  return s;
}

void writeAttemptSummary(std::string& out, int timeMs, int slides) {
  out.clear();
  appendAttemptTime(out, timeMs);
  out += " \u00b7 ";
  out += std::to_string(slides);
  out += slides == 1 ? " slide" : " slides";
}

void AttemptReadout::update() {
  const Attempt& a = Attempt::current();
  eng::UIText* t = text.get();
  if (!t) return;
  // The text shows whole seconds: made again only when it would read differently, so a
  // steady frame builds no string.
  const int seconds = a.timeMs() > 0 ? a.timeMs() / 1000 : 0;
  if (t == shownIn_ && seconds == shownSeconds_ && a.slides() == shownSlides_) return;
  writeAttemptSummary(t->text, a.timeMs(), a.slides());
  shownIn_ = t;
  shownSeconds_ = seconds;
  shownSlides_ = a.slides();
}

}  // namespace corridors
