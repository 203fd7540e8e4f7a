#!/usr/bin/env bash
# scripts/check_style.sh [ROOT | --fix]: the source's own style, checked over ROOT (default:
# the checkout; --fix lays the files out instead of only checking): every hand-written C++
# file as .clang-format lays it out, and a "Sections:" index at the top of each one of src/
# over 300 lines. Prints each fault and "style: N faults"; exit 1 on any.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$here}
[ "$root" = --fix ] && root=$here
cd "$root" || exit 2
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "style: clang-format is missing (scripts/setup.sh installs it)"
  exit 1
fi
fix=false
if [ "${1:-}" = --fix ]; then
  fix=true
  root=$here
fi
faults=0
# Generated tables and the layer test's deliberately faulty tree are not hand-written.
files=$(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null |
  grep -v -e '^src/maze/levels/level_data\.cpp$' -e '^tests/layers/against_the_arrows/' \
    -e '^tests/style/fixture/' | sort)
for f in $files; do
  if $fix; then
    "$format" --style=file:"$here/.clang-format" --assume-filename="${f%.*}.cpp" <"$f" >"$f.style" && mv "$f.style" "$f"
  fi
  # Read as C++ whatever the ending (a header can look like Objective-C to the guesser).
  if ! "$format" --style=file:"$here/.clang-format" --assume-filename="${f%.*}.cpp" <"$f" 2>/dev/null | cmp -s - "$f"; then
    echo "style: $f is not laid out as .clang-format says (scripts/check_style.sh --fix)"
    faults=$((faults + 1))
  fi
  if [[ $f == src/* ]] && [ "$(wc -l <"$f")" -gt 300 ] && ! head -n 5 "$f" | grep -q 'Sections:'; then
    echo "style: $f has over 300 lines and no \"Sections:\" index at its top"
    faults=$((faults + 1))
  fi
done
echo "style: $faults faults"
[ "$faults" -eq 0 ]
