#!/usr/bin/env bash
# The browser test: builds the `web` preset, installs playwright-core into
# tests/web/node_modules (npm, no lock file) when it is missing or another version, and
# runs tests/web/phone_test.mjs in Debian's Chromium. Screenshots go to
# build/web/test-output/. Closes with "web: N passed, N failed"; exits non-zero on failure.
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

node tests/web/phone_test.mjs build/web build/web/test-output
