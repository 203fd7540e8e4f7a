#!/usr/bin/env bash
# The source's own style, checked over ROOT (default: the checkout): every hand-written C++
# file as .clang-format lays it out, and a "Sections:" index at the top of each one over 300
# lines. Prints each fault and "style: N faults"; exit 1 on any.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$here}
cd "$root" || exit 2
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "style: clang-format is missing (scripts/setup.sh installs it)"
  exit 1
fi
faults=0
# Generated tables and the layer test's deliberately faulty tree are not hand-written.
files=$(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null |
  grep -v -e '^src/maze/levels/level_data\.cpp$' -e '^tests/layers/against_the_arrows/' \
    -e '^tests/style/fixture/' | sort)
for f in $files; do
  if ! "$format" --style=file:"$here/.clang-format" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "style: $f is not laid out as .clang-format says (clang-format -i $f)"
    faults=$((faults + 1))
  fi
  if [ "$(wc -l <"$f")" -gt 300 ] && ! head -n 5 "$f" | grep -q 'Sections:'; then
    echo "style: $f has over 300 lines and no \"Sections:\" index at its top"
    faults=$((faults + 1))
  fi
done
echo "style: $faults faults"
[ "$faults" -eq 0 ]
