#pragma once
// Fuzz targets over the game's outside input: the promotion feed, scripts, config
// text and stored values. Each takes one input and returns what went wrong ("" when
// nothing did); crashes and sanitizer reports speak for themselves. The same
// functions run under libFuzzer (fuzz_NAME) and in the replay test, which feeds them
// the committed corpus and the regression inputs in every build.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace fuzz {

using Target = std::string (*)(const std::uint8_t* data, std::size_t size);

std::string promoFeed(const std::uint8_t* data, std::size_t size);
std::string script(const std::uint8_t* data, std::size_t size);
std::string config(const std::uint8_t* data, std::size_t size);
std::string storedValues(const std::uint8_t* data, std::size_t size);
// The keys storedValues picks from: every mode's progress and stars, the guide and the
// hints, near-misses, and every player setting of the run.
std::vector<std::string> storedValueKeys();
std::string ownMazes(const std::uint8_t* data, std::size_t size);
std::string mazeCode(const std::uint8_t* data, std::size_t size);
std::string runCode(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  const char* name;  // folder under tests/fuzz/corpus and tests/fuzz/regressions
  Target run;
};
const std::vector<NamedTarget>& targets();
inline void PrintTo(const NamedTarget& t, std::ostream* os) { *os << t.name; }

// Silences the game's log for the rest of the process (fuzzing runs millions of inputs).
void quietLog();

}  // namespace fuzz
