/*
 * Pairs each fuzz target's name with its function in one table, built on first use, and can
 * replace the log sink with one that drops everything.
 */
#include "fuzz_targets.h"

#include "engine/log.h"

namespace fuzz {

const std::vector<NamedTarget>& targets() {
  static const std::vector<NamedTarget> all = {
      {"promo_feed", promoFeed}, {"script", script},      {"config", config},    {"stored_values", storedValues},
      {"own_mazes", ownMazes},   {"maze_code", mazeCode}, {"run_code", runCode},
  };
  return all;
}

void quietLog() {
  eng::setLogSink([](eng::LogLevel, const std::string&) {});
}

}  // namespace fuzz
