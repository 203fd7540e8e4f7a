// Prints a bot script:
//   corridors_bot_script MODE LEVELS [keys|swipes|mixed] [--consent] [--hint-from N] [--slides N]
// a menu run that wins levels 1 to LEVELS of MODE (with --slides, only that many slides
// of each level: no wins), or with `--play MODE LEVEL` only the slides of one level
// from its start cell, for a run opened with --scene Scene, or with `--daily YYYY-MM-DD`
// the slides of that date's daily maze, for a run opened with --daily.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bot_planner.h"

int main(int argc, char** argv) {
  auto usage = [] {
    std::fprintf(
        stderr,
        "usage: corridors_bot_script MODE LEVELS [keys|swipes|mixed] [--consent] [--hint-from N] [--slides N]\n"
        "       corridors_bot_script --play MODE LEVEL [keys|swipes|mixed] [--slides N]\n"
        "       corridors_bot_script --daily YYYY-MM-DD [keys|swipes|mixed] [--slides N]\n");
    return 2;
  };
  bool play = false, consent = false;
  std::string daily;
  int hintFrom = 0;
  std::size_t slides = SIZE_MAX;
  bot::Input how = bot::Input::Keys;
  std::vector<int> numbers;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--play")
      play = true;
    else if (a == "--daily" && i + 1 < argc)
      daily = argv[++i];
    else if (a == "--consent")
      consent = true;
    else if (a == "--hint-from" && i + 1 < argc)
      hintFrom = std::atoi(argv[++i]);
    else if (a == "--slides" && i + 1 < argc)
      slides = static_cast<std::size_t>(std::atoi(argv[++i]));
    else if (a == "keys")
      how = bot::Input::Keys;
    else if (a == "swipes")
      how = bot::Input::Swipes;
    else if (a == "mixed")
      how = bot::Input::Mixed;
    else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos)
      numbers.push_back(std::atoi(a.c_str()));
    else
      return usage();
  }
  if (!daily.empty()) {
    auto g = numbers.empty() ? bot::loadDailyGrid(daily) : std::nullopt;
    auto plan = g ? bot::planSlides(*g, g->begin) : std::nullopt;
    if (!plan) return usage();
    std::printf("wait %g\n%s", bot::kStartSeconds, bot::playLines(*plan, how, slides).c_str());
    return 0;
  }
  if (numbers.size() != 2) return usage();
  if (play) {
    auto g = bot::loadGrid(numbers[0], numbers[1]);
    auto plan = g ? bot::planSlides(*g, g->begin) : std::nullopt;
    if (!plan) return usage();
    std::printf("wait %g\n%s", bot::kStartSeconds, bot::playLines(*plan, how, slides).c_str());
    return 0;
  }
  const std::string s = bot::menuRunScript(numbers[0], numbers[1], how, consent, hintFrom, slides);
  if (s.empty()) return usage();
  std::fputs(s.c_str(), stdout);
  return 0;
}
