#!/usr/bin/env bash
# Compiles everything outside src/platform/ and src/app/ with emscripten's clang and libc++
# (no link), so the browser build only ever needs a platform of its own. A quick check by
# hand: scripts/test.sh builds the whole page instead, with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
inc=build/em-include
mkdir -p "$inc"
# Only the header-only libraries the shared code needs; never /usr/include itself. As system
# headers, as the build takes them: their own warnings are not ours.
for d in glm nlohmann toml++; do ln -sfn "/usr/include/$d" "$inc/$d"; done
for h in /usr/include/stb/*.h; do ln -sf "$h" "$inc/"; done
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
files=$(find src -path src/platform -prune -o -path src/app -prune -o -name '*.cpp' -print | grep -v '^src/main.cpp$' | sort)
count=$(echo "$files" | grep -c . || true)
echo "em++: checking $count files"
echo "$files" | xargs -P "$(nproc)" -I{} sh -c \
  'em++ -std=c++20 -fsyntax-only -Wall -Wextra -Isrc -isystem '"$inc"' -DTOML_HEADER_ONLY=1 -DCORRIDORS_VERSION=\"check\" {} || { echo "em++ failed: {}"; exit 255; }'
echo "em++: all $count files compile"
