#!/usr/bin/env bash
# The desktop package. Installs a build into a temporary prefix with `cmake --install` and
# checks what a Linux desktop reads there (binary, desktop entry, hicolor icons, AppStream
# metainfo; the entry and the metainfo validated); makes the .deb with CPack and checks its
# Depends and contents; unpacks it with dpkg-deb -x into a temporary root and runs the
# binary found there: --version and a headless script.
#
#   bash scripts/test_package.sh [BUILD_DIR]      (default build/default, brought up to date)
#
# One line per check; closes with "package: N passed, N failed" and exits 1 on a failure.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/default}
app_id=com.corridors.maze
sizes=(32 48 64 128 256 512)

passed=0
failed=0
check() {  # NAME COMMAND...: one counted check; the command's output shows when it fails
  local name=$1 out
  shift
  if out=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok - $name"
  else
    failed=$((failed + 1))
    echo "not ok - $name"
    [ -n "$out" ] && printf '%s\n' "$out" | tail -n 15 | sed 's/^/    /'
  fi
}
finish() {
  echo "package: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "test_package: $build is not configured (cmake --preset default)"
  failed=1
  finish
fi
check "the build is up to date" cmake --build "$build"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# --- cmake --install ---
prefix=$work/prefix
check "cmake --install puts the files in place" cmake --install "$build" --prefix "$prefix"
layout() {
  local f missing=0
  for f in bin/corridors share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml; do
    [ -f "$prefix/$f" ] || { echo "missing $f"; missing=1; }
  done
  [ -x "$prefix/bin/corridors" ] || { echo "bin/corridors is not executable"; missing=1; }
  return $missing
}
check "the installed layout: bin/, share/applications/, share/metainfo/" layout
icons() {
  local s f bad=0
  for s in "${sizes[@]}"; do
    f=$prefix/share/icons/hicolor/${s}x${s}/apps/$app_id.png
    file -b "$f" | grep -q "^PNG image data, $s x $s, 8-bit/color RGBA" || { echo "$f: $(file -b "$f" 2>&1)"; bad=1; }
  done
  # The entry's icon is the one installed.
  grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop" || { echo "the entry names another icon"; bad=1; }
  return $bad
}
check "hicolor icons ${sizes[*]} (RGBA PNG), named by the entry" icons
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$prefix/share/applications/$app_id.desktop"
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml"

# --- the .deb ---
make_deb() {
  cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { tail -n 20 "$work/cpack.log"; return 1; }
  ls "$work"/pkg/corridors_*.deb >/dev/null 2>&1 || { echo "no corridors_*.deb in $work/pkg"; ls "$work/pkg"; return 1; }
}
check "cpack makes the .deb" make_deb
deb=$(ls "$work"/pkg/corridors_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || finish
depends() {
  local d names lib bad=0
  d=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $d"
  names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$d")
  for lib in libc6 libstdc++6 libsdl2-2.0-0 libopenal1 libcurl4 libsqlite3-0; do
    grep -qxF "$lib" <<<"$names" || { echo "no $lib"; bad=1; }
  done
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "version $(dpkg-deb -f "$deb" Version), not $version"; bad=1; }
  return $bad
}
check "the .deb depends on the Debian libraries the binary links or opens" depends
contents() {
  local list f bad=0
  list=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
  for f in ./usr/bin/corridors ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
           ./usr/share/icons/hicolor/512x512/apps/$app_id.png; do
    grep -qx "$f" <<<"$list" || { echo "missing $f"; bad=1; }
  done
  return $bad
}
check "the .deb holds the binary, entry, metainfo and icons under /usr" contents

# --- the unpacked package, away from the build tree ---
unpacked=$work/root
check "dpkg-deb -x unpacks it" dpkg-deb -x "$deb" "$unpacked"
bin=$unpacked/usr/bin/corridors
run_there() {  # the binary with a bare environment, from an empty folder
  (cd "$work" && env -i HOME="$work/home" PATH=/usr/bin:/bin ALSOFT_DRIVERS=null "$bin" "$@")
}
libs() {
  local out
  out=$(ldd "$bin") || return 1
  ! grep -e 'not found' -e "$root" <<<"$out"
}
check "every library the unpacked binary needs is found in the system" libs
no_build_paths() {  # stripped, with nothing that points back into this tree
  file -b "$bin" | grep -q ', stripped' || { file -b "$bin"; return 1; }
  ! grep -aqF "$root" "$bin" || { echo "the binary names $root"; return 1; }
}
check "the unpacked binary is stripped and names no build-tree path" no_build_paths
version_line() {
  local out
  out=$(run_there --version) || return 1
  [ "$out" = "corridors $version" ] || { echo "printed: $out"; return 1; }
}
check "the unpacked binary prints its version" version_line
headless() {
  local out
  mkdir -p "$work/home"
  printf 'frames 30\nstate\nquit\n' >"$work/script.txt"
  out=$(run_there --headless --data-dir "$work/data" --script "$work/script.txt") || { echo "$out"; return 1; }
  grep '^state: ' <<<"$out" | grep -q '"scene":"Menu"' || { echo "$out" | head -c 600; return 1; }
  [ -f "$work/data/settings.db" ] || { echo "no settings.db in the data directory"; return 1; }
}
check "the unpacked binary runs a headless script and keeps its progress file" headless

finish
