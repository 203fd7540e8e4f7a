#!/usr/bin/env bash
# Figures of the maze lab, one line each (bench/run calls this):
#   figure lab_maze_make       the largest lab maze (30 x 30) grown, median over seeds   vs 16.7 ms
#   figure lab_maze_make_loops the same with every dead end opened into a loop             vs 16.7 ms
#   figure lab_maze_rate       rating that maze (every simulated player's run)           vs 16.7 ms
#   figure lab_maze_rate_loops rating the looped one                                      vs 16.7 ms
# each followed by NAME_ratio. Usage: bench/lab_figures.sh BUILD_DIR [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: bench/lab_figures.sh BUILD_DIR [--quick]}
min_time=0.5
[ "${2:-}" = "--quick" ] && min_time=0.1

if ! cmake --build "$build" --target bench_lab_maze >>"$build/bench-build.log" 2>&1; then
  echo "bench/lab_figures.sh: the build failed; see $build/bench-build.log" >&2
  exit 1
fi
csv=$("$build/bench/bench_lab_maze" --benchmark_min_time="$min_time" --benchmark_format=csv 2>/dev/null)

figure() {  # NAME VALUE UNIT BUDGET
  echo "figure $1 $2 $3 $4"
  if [ "$4" != "-" ] && [ "$2" != "-" ]; then
    echo "figure ${1}_ratio $(awk -v v="$2" -v b="$4" 'BEGIN { printf "%.3f", v / b }') ratio 1"
  fi
}
ms() {  # benchmark name: its real time in ms
  awk -F, -v n="\"$1\"" '$1 == n { v = $3; found = 1 } END { if (!found) print "-"; else printf "%.3f", v }' <<<"$csv"
}
figure lab_maze_make "$(ms BM_LabGenerateLargest/loops:0)" ms 16.7
figure lab_maze_make_loops "$(ms BM_LabGenerateLargest/loops:100)" ms 16.7
figure lab_maze_rate "$(ms BM_LabRateLargest/loops:0)" ms 16.7
figure lab_maze_rate_loops "$(ms BM_LabRateLargest/loops:100)" ms 16.7
