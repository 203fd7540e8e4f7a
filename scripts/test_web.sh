#!/usr/bin/env bash
# The browser test: builds the `web` preset, installs playwright-core into
# tests/web/node_modules (npm, no lock file) when it is missing or another version, and
# runs in Debian's Chromium tests/web/phone_test.mjs (the game on a phone; its closing line
# shows as "phone: N passed, N failed") and tests/web/installed_app_test.mjs (manifest,
# service worker, offline play, updates: "offline: ..."), then every other
# tests/web/NAME_test.mjs ("NAME: ..."). Screenshots go to
# build/web/test-output/. Closes with the sum, "web: N passed, N failed"; exits non-zero on
# failure.
set -uo pipefail
cd "$(dirname "$0")/.."

give_up() {
  echo "web: $1"
  echo "web: 0 passed, 1 failed"
  exit 1
}

bash scripts/setup.sh || give_up "setup failed"
command -v /usr/bin/chromium >/dev/null || give_up "/usr/bin/chromium is missing (scripts/setup.sh installs it)"
cmake --preset web >/dev/null || give_up "cannot configure the web preset"
cmake --build --preset web -j "$(nproc)" || give_up "the web build failed"

want=$(node -p "require('./tests/web/package.json').dependencies['playwright-core']")
have=$(node -p "require('./tests/web/node_modules/playwright-core/package.json').version" 2>/dev/null || true)
if [ "$want" != "$have" ]; then
  (cd tests/web && npm install --no-package-lock --no-audit --no-fund --loglevel=error) ||
    give_up "npm could not install playwright-core $want"
fi

counts=$(mktemp)
trap 'rm -f "$counts"' EXIT
passed=0
failed=0
run_browser_test() {  # LABEL FILE: its closing line, relabelled, is added to the sum
  local label=$1 file=$2 line rc f
  node "$file" build/web build/web/test-output 2>&1 |
    sed -u -E "s/^(web|$label): ([0-9]+ passed, [0-9]+ failed)$/$label: \\2/" | tee "$counts"
  rc=${PIPESTATUS[0]}
  line=$(grep -E "^$label: [0-9]+ passed, [0-9]+ failed$" "$counts" | tail -n 1)
  if [ -z "$line" ]; then
    echo "$label: no closing line (counted as 1 failed)"
    failed=$((failed + 1))
    return
  fi
  f=$(echo "$line" | sed -E 's/.* ([0-9]+) failed$/\1/')
  if [ "$rc" -ne 0 ] && [ "$f" -eq 0 ]; then
    echo "$label: exited with $rc (counted as 1 failed)"
    f=1
  fi
  passed=$((passed + $(echo "$line" | sed -E 's/.*: ([0-9]+) passed.*/\1/')))
  failed=$((failed + f))
}
run_browser_test phone tests/web/phone_test.mjs
run_browser_test offline tests/web/installed_app_test.mjs
# Every further tests/web/NAME_test.mjs runs too, labelled NAME.
for file in tests/web/*_test.mjs; do
  case $file in */phone_test.mjs | */installed_app_test.mjs) continue ;; esac
  name=$(basename "$file" _test.mjs)
  run_browser_test "$name" "$file"
done
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
