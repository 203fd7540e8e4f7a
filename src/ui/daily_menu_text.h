#pragma once
// The daily maze's lines in the menu.
#include <string>

#include "game/daily_results.h"

namespace corridors {

// "1:23 · 45 slides" once today's maze is solved, "New today" before.
std::string dailyBestText(const DailyResult& today);
// "0 days played", "1 day played", "12 days played".
std::string daysPlayedText(int days);

}  // namespace corridors
