#!/usr/bin/env bash
# Fuzzes the game's outside input (promotion feed, scripts, config, stored values, own mazes, maze codes,
# run codes).
# Builds the libFuzzer targets with clang, coverage and AddressSanitizer +
# UndefinedBehaviorSanitizer in build/fuzz, then runs each one from its committed seed
# corpus (tests/fuzz/corpus/TARGET) and regression inputs (tests/fuzz/regressions/TARGET).
#
#   scripts/fuzz.sh --quick               every target for about 20 s (CI)
#   scripts/fuzz.sh [--seconds N] [T...]  longer runs on demand (default 600 s per target)
#
# New inputs that reach new code collect in build/fuzz/work/TARGET (not committed; to
# grow the seeds, `fuzz_TARGET -merge=1 tests/fuzz/corpus/TARGET build/fuzz/work/TARGET`
# and keep the few that matter). A crash or a broken check stops that
# target and leaves build/fuzz/artifacts/TARGET/crash-*: reproduce it with
# `build/fuzz/tests/fuzz/fuzz_TARGET FILE`, fix it, and commit the input under
# tests/fuzz/regressions/TARGET/ (test_fuzz replays it in every build).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
quick=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) seconds=20; quick=1 ;;
    --seconds) seconds="$2"; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
[ ${#targets[@]} -gt 0 ] || targets=(promo_feed script config stored_values own_mazes maze_code run_code)

build=build/fuzz
# clang 14 fails to compile coroutines with coverage and the function sanitizer
# together ("Cannot represent a difference across sections"): that one check stays off.
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCORRIDORS_SANITIZE=OFF -DCORRIDORS_BENCH=OFF >/dev/null
cmake --build "$build" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ALSOFT_DRIVERS=null
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in "${targets[@]}"; do
  # Quick runs start from the committed inputs only, so they take the same time on
  # every machine; longer runs go on from what earlier ones found.
  work="$build/work/$t" artifacts="$build/artifacts/$t/"
  [ "$quick" = 1 ] && work="$build/work-quick/$t" && rm -rf "$work"
  mkdir -p "$work" "$artifacts"
  # git keeps no empty folders: a target without regressions yet has none on a fresh clone.
  inputs=("$work")
  for d in "tests/fuzz/corpus/$t" "tests/fuzz/regressions/$t"; do [ -d "$d" ] && inputs+=("$d"); done
  echo "fuzz: $t for ${seconds} s"
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$artifacts" \
      "${inputs[@]}" >"$build/fuzz_$t.log" 2>&1; then
    failed+=("$t")
    echo "fuzz: $t FAILED; see $build/fuzz_$t.log and $artifacts"
    tail -n 40 "$build/fuzz_$t.log"
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/fuzz_$t.log" | sed "s/^/fuzz: $t /" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets clean"
