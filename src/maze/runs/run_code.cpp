/*
 * Writes a run as text and reads it back: both directions use the same layout, a 5-bit version
 * followed by 8 bits per packed byte. Decoding gathers failures in one string, and the run counts
 * as good only while that string stays empty.
 */
#include "maze/runs/run_code.h"

#include "maze/codes/code_symbols.h"

namespace corridors {

std::string encodeRunCode(const RunRecord& run) {
  codes::BitWriter w;
  w.put(kRunCodeVersion, 5);
  for (std::uint8_t b : packRun(run)) w.put(b, 8);
  return w.finish();
}

RunCodeResult decodeRunCode(const std::string& text) {
  RunCodeResult result;
  std::vector<int> symbols;
  std::string why;
  if (text.size() > kMaxRunSteps * 4) why = "too long";
  if (why.empty() && codes::readSymbols(text, 2, symbols, why)) {
    codes::BitReader r(symbols);
    std::uint64_t version = 0;
    r.get(5, version);
    std::vector<std::uint8_t> bytes;
    for (std::uint64_t b = 0; r.get(8, b);) bytes.push_back(static_cast<std::uint8_t>(b));
    // Checked before unpackRun, so bytes of an unknown layout are never parsed: with
    // kRunCodeVersion 1, a 2 stops here.
    if (version > static_cast<std::uint64_t>(kRunCodeVersion))
      why = "version " + std::to_string(version) + " is newer than this game reads; update the game to race it";
    else if (version == 0)
      why = "no version 0";
    else if (!r.rest().empty())
      why = "too long";
    else
      unpackRun(bytes, result.run, why);
  }
  if (!why.empty()) {
    result.error = "run code: " + why;
    // Drops whatever unpackRun wrote before failing.
    result.run = RunRecord();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace corridors
