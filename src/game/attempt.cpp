/*
 * Keeps the clock and slide count of the current attempt and turns them into milliseconds, text
 * and JSON. The first slide starts the clock, finish() freezes both figures, and begin() resets
 * everything by assigning a fresh object.
 */
#include "game/attempt.h"

#include <climits>
#include <cmath>

#include "engine/context_slots.h"
#include "game/play_panels.h"

namespace corridors {

Attempt& Attempt::current() { return eng::contextSlots().get<Attempt>(); }

void Attempt::begin() { *this = Attempt(); }

void Attempt::countSlide() {
  if (finished_) return;
  started_ = true;
  // The count stops at INT_MAX, as overflowing a signed int is undefined.
  if (slides_ < INT_MAX) ++slides_;
}

void Attempt::tick(double seconds) {
  if (started_ && !finished_ && seconds > 0) seconds_ += seconds;
}

void Attempt::finish() { finished_ = true; }

int Attempt::timeMs() const {
  const double ms = std::round(seconds_ * 1000.0);
  // Limited before the cast, because converting a double outside int's range is undefined.
  return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

std::string formatAttemptTime(int ms) {
  std::string s;
  appendAttemptTime(s, ms);
  return s;
}

void appendAttemptTime(std::string& out, int ms) {
  const int total = ms > 0 ? ms / 1000 : 0;
  // 65999 ms gives 65 whole seconds and so "1:05"; fractions are cut, not rounded.
  const int seconds = total % 60;
  out += std::to_string(total / 60);
  out += seconds < 10 ? ":0" : ":";
  out += std::to_string(seconds);
}

nlohmann::json attemptState(const PlayPanels* live) {
  if (!live) return nullptr;
  const Attempt& a = Attempt::current();
  return {{"timeMs", a.timeMs()}, {"slides", a.slides()}};
}

}  // namespace corridors
