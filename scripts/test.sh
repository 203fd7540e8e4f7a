#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: a normal and an
# AddressSanitizer+UndefinedBehaviorSanitizer build, the end-to-end tests in a real
# window under Xvfb, the desktop package (install, .deb, the unpacked binary run), short
# fuzz runs and the browser build (emscripten's clang over the same shared code) played in
# headless Chromium. Every build treats warnings as errors (CORRIDORS_WERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

logs=$(mktemp -d)
run_ctest() {  # PRESET [CTEST ARGS...], under a virtual portrait screen, so window tests have a display
  local preset=$1
  shift
  xvfb-run -a -s '-screen 0 720x1280x24' ctest --preset "$preset" -j "$jobs" "$@" 2>&1 | tee "$logs/$preset.log"
  return "${PIPESTATUS[0]}"
}

# Line tables only (-g1): sanitizer reports and crashes still name file and line, and the
# builds take about a fifth less time than with full debug information.
cmake --preset default -DCORRIDORS_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build --preset default -j "$jobs"
run_ctest default

# The desktop package from the default build: cmake --install, the .deb, its binary run.
set +e
bash scripts/test_package.sh build/default 2>&1 | tee "$logs/package.txt"
package_rc=${PIPESTATUS[0]}
set -e

# -O1, as the sanitizers advise: the headless runs (which draw every frame into the
# recording renderer) go about three times faster than unoptimised, the checks are the same.
cmake --preset asan -DCORRIDORS_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
cmake --build --preset asan -j "$jobs"
# The longest window runs (a level played from the menu to the win in the window, the
# look figures over every view, the markers' colours seen as by colour-blind players) take
# minutes under the sanitizers and go through code that
# shorter window and headless runs there cover; they run in the default build only.
run_ctest asan -E '^(WindowRun|LookFigures|ColourVision)\.'

# Short libFuzzer runs (clang build) over the feed, script, config and stored-value readers.
bash scripts/fuzz.sh --quick

# The browser build in a real (headless) Chromium, phone-sized. Its compile is the
# emscripten check: every shared file through emscripten's clang and libc++, warnings as errors.
set +e
cmake --preset web -DCORRIDORS_WERROR=ON >/dev/null
bash scripts/test_web.sh 2>&1 | tee "$logs/web.txt"
web_rc=${PIPESTATUS[0]}
set -e

# One closing line over both configurations.
total=0; failed=0
for f in "$logs"/*.log; do
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$f" | tail -n 1 || true)
  [ -n "$line" ] || continue
  f_=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
  t_=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
  total=$((total + t_)); failed=$((failed + f_))
done
for kind in web package; do
  line=$(grep -E "^$kind: [0-9]+ passed, [0-9]+ failed" "$logs/$kind.txt" | tail -n 1 || true)
  if [ -n "$line" ]; then
    p_=$(echo "$line" | sed -E "s/$kind: ([0-9]+) passed, ([0-9]+) failed/\1/")
    f_=$(echo "$line" | sed -E "s/$kind: ([0-9]+) passed, ([0-9]+) failed/\2/")
    total=$((total + p_ + f_)); failed=$((failed + f_))
  else
    total=$((total + 1)); failed=$((failed + 1))  # it never reached its closing line
  fi
done
echo "tests: $((total - failed)) passed, $failed failed"
[ "$package_rc" -eq 0 ] || exit "$package_rc"
exit "$web_rc"
