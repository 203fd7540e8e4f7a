#pragma once
// A run's code: its bytes (game/run_record.h) after the code's format version (5 bits),
// in the code symbols of maze codes (code_symbols.h), with their check symbol.
#include <cstdint>
#include <string>
#include <vector>

#include "game/run_record.h"

namespace corridors {

constexpr int kRunCodeVersion = 1;

std::string encodeRunCode(const RunRecord& run);
struct RunCodeResult {
  bool ok = false;
  RunRecord run;
  std::string error;  // "run code: ..." when !ok
};
RunCodeResult decodeRunCode(const std::string& text);

}  // namespace corridors
