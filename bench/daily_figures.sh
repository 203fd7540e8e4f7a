#!/usr/bin/env bash
# Figures of the daily maze, one line each (bench/run calls this):
#   figure daily_maze_make          a day's maze grown (4 attempts), median over dates  vs 16.7 ms
#   figure daily_maze_make_slowest  the slowest day of 2026                               vs 16.7 ms
# each followed by NAME_ratio. Usage: bench/daily_figures.sh BUILD_DIR [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: bench/daily_figures.sh BUILD_DIR [--quick]}
min_time=0.5
[ "${2:-}" = "--quick" ] && min_time=0.1

if ! cmake --build "$build" --target bench_daily_maze >>"$build/bench-build.log" 2>&1; then
  echo "bench/daily_figures.sh: the build failed; see $build/bench-build.log" >&2
  exit 1
fi
csv=$("$build/bench/bench_daily_maze" --benchmark_min_time="$min_time" --benchmark_format=csv \
  --benchmark_filter='BM_DailyMaze' 2>/dev/null)

figure() {  # NAME VALUE UNIT BUDGET
  echo "figure $1 $2 $3 $4"
  if [ "$4" != "-" ] && [ "$2" != "-" ]; then
    echo "figure ${1}_ratio $(awk -v v="$2" -v b="$4" 'BEGIN { printf "%.3f", v / b }') ratio 1"
  fi
}
ms() {  # benchmark name: its real time in ms
  awk -F, -v n="\"$1\"" '$1 == n { v = $3; found = 1 } END { if (!found) print "-"; else printf "%.3f", v }' <<<"$csv"
}
figure daily_maze_make "$(ms BM_DailyMaze)" ms 16.7
figure daily_maze_make_slowest "$(ms BM_DailyMazeSlowestOfYear/iterations:1/manual_time)" ms 16.7
