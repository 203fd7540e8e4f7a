#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: a normal and an
# AddressSanitizer+UndefinedBehaviorSanitizer build, the end-to-end tests in a real
# window under Xvfb, and the emscripten compile check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

logs=$(mktemp -d)
run_ctest() {  # under a virtual portrait screen, so window tests have a display
  xvfb-run -a -s '-screen 0 720x1280x24' ctest --preset "$1" -j "$jobs" 2>&1 | tee "$logs/$1.log"
  return "${PIPESTATUS[0]}"
}

cmake --preset default
cmake --build --preset default -j "$jobs"
run_ctest default

cmake --preset asan
cmake --build --preset asan -j "$jobs"
run_ctest asan

bash scripts/check_emscripten.sh

# One closing line over both configurations.
total=0; failed=0
for f in "$logs"/*.log; do
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$f" | tail -n 1 || true)
  [ -n "$line" ] || continue
  f_=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
  t_=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
  total=$((total + t_)); failed=$((failed + f_))
done
echo "tests: $((total - failed)) passed, $failed failed"
