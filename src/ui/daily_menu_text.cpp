/*
 * Builds the daily lines from stored numbers, leaving out what is missing: a win without a time
 * reads "Solved", and zero slides adds no slide part.
 */
#include "ui/daily_menu_text.h"

#include "game/attempt.h"

namespace corridors {

std::string dailyBestText(const DailyResult& today) {
  if (!today.won()) return "New today";
  std::string text = today.timeMs > 0 ? formatAttemptTime(today.timeMs) : "Solved";
  if (today.slides > 0)
    text += " \xC2\xB7 " + std::to_string(today.slides) + (today.slides == 1 ? " slide" : " slides");
  return text;
}

std::string daysPlayedText(int days) {
  if (days < 0) days = 0;
  return std::to_string(days) + (days == 1 ? " day played" : " days played");
}

}  // namespace corridors
