#pragma once
// Runs as bytes (kept in the store) and as codes (in links). Bytes, bits high first: per
// step 3 bits of its action (0-3 a direction, 4 undo, 5 pause, 6 resume, 7 one of the
// rarer ones: 3 more bits, 0 the end, 1-4 a look north, east, south, west, 5 the next step
// came before the frame's clock), then the
// frames since the step before (the first: since the start) in groups of 7 bits, each but
// the last with a flag bit after it (a slide of a few seconds: 11 bits). The end step
// closes the run; zero bits fill its last byte.
//
// A run's code: the same bytes after its format version (5 bits), in the code symbols of
// maze codes (code_symbols.h), with their check symbol.
#include <cstdint>
#include <string>
#include <vector>

#include "game/run_record.h"

namespace corridors {

constexpr int kRunCodeVersion = 1;
// A run of more steps is not kept (about an hour of steady play).
constexpr std::size_t kMaxRunSteps = 20000;

std::vector<std::uint8_t> packRun(const RunRecord& run);
// False with the reason ("truncated", ...) when the bytes are not a run.
bool unpackRun(const std::vector<std::uint8_t>& bytes, RunRecord& run, std::string& error);

std::string encodeRunCode(const RunRecord& run);
struct RunCodeResult {
  bool ok = false;
  RunRecord run;
  std::string error;  // "run code: ..." when !ok
};
RunCodeResult decodeRunCode(const std::string& text);

}  // namespace corridors
