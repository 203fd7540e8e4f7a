#pragma once
// Per-frame times of a benchmark: the median, the 99th percentile and the spread (the
// middle half: 75th minus 25th percentile), as counters bench/run reads.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace bench {

// CPU time of the whole process (every thread: the rasterizer's too), in ms.
inline double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

class FrameSamples {
 public:
  explicit FrameSamples(std::size_t expected) { ms_.reserve(expected); }
  void add(double milliseconds) { ms_.push_back(milliseconds); }
  // Times one call of f and keeps it.
  template <class F>
  double time(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    add(ms);
    return ms;
  }
  double percentile(double p) const {
    if (ms_.empty()) return 0;
    std::vector<double> v = ms_;
    std::sort(v.begin(), v.end());
    const double at = p / 100.0 * static_cast<double>(v.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
  }
  // Counters PREFIXmedian_ms, PREFIXp99_ms, PREFIXspread_ms, PREFIXmax_ms and frames.
  void report(benchmark::State& state, const std::string& prefix = "") const {
    state.counters[prefix + "median_ms"] = percentile(50);
    state.counters[prefix + "p99_ms"] = percentile(99);
    state.counters[prefix + "spread_ms"] = percentile(75) - percentile(25);
    state.counters[prefix + "max_ms"] = percentile(100);
    state.counters["frames"] = static_cast<double>(ms_.size());
  }

 private:
  std::vector<double> ms_;
};

}  // namespace bench
