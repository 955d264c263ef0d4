#!/usr/bin/env bash
# Prints what a player's copy of the game weighs.
#   scripts/installed_size.sh [BUILD_DIR]   from a built tree (default build/release)
#   scripts/installed_size.sh --staged      builds preset "install" and measures what
#                                           `cmake --install --strip` puts in place
# Counted: the stripped game binary, the documents under assets/ (the SVGs in
# assets/sprites are sources, rasterised into the atlas), the atlas pages with
# their index, and the sounds. The fonts are Debian's own files (an install
# links to them) and are not counted. Sizes are file sizes in bytes (not disk
# blocks), so the figure is the same on any file system.
set -euo pipefail
cd "$(dirname "$0")/.."

bytes() { find "$@" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
report() {  # binary documents atlas sounds (bytes)
  printf '%-28s %10d  %s\n' "binary (stripped)" "$1" "$(mb "$1")"
  printf '%-28s %10d  %s\n' "documents (assets/)" "$2" "$(mb "$2")"
  printf '%-28s %10d  %s\n' "atlas pages" "$3" "$(mb "$3")"
  printf '%-28s %10d  %s\n' "sounds" "$4" "$(mb "$4")"
  local total=$(($1 + $2 + $3 + $4))
  printf '%-28s %10d  %s\n' "installed size" "$total" "$(mb "$total")"
}

if [ "${1:-}" = "--staged" ]; then
  stage="$(mktemp -d)"
  trap 'rm -rf "$stage"' EXIT
  cmake --preset install >/dev/null
  cmake --build --preset install -j 8 >/dev/null
  DESTDIR="$stage" cmake --install build/install --strip >/dev/null
  root="$stage$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' build/install/CMakeCache.txt)"
  data="$root/share/pawhouse"
  other=$(find "$root" -type f ! -path "$root/bin/pawhouse" ! -path "$data/assets/*" \
    ! -path "$data/generated/sprites/*" ! -path "$data/generated/sounds/*")
  if [ -n "$other" ]; then
    echo "the install holds files this script does not count:" >&2
    echo "$other" >&2
    exit 1
  fi
  report "$(stat -c %s "$root/bin/pawhouse")" "$(bytes "$data/assets")" \
    "$(bytes "$data/generated/sprites")" "$(bytes "$data/generated/sounds")"
  exit 0
fi

build="${1:-build/release}"
binary="$build/pawhouse"
generated="$build/generated"
for need in "$binary" "$generated/sprites/atlas.txt" "$generated/sounds/sounds.txt"; do
  if [ ! -e "$need" ]; then
    echo "$need is missing: build first (cmake --preset release && cmake --build --preset release)" >&2
    exit 1
  fi
done
stripped="$(mktemp)"
trap 'rm -f "$stripped"' EXIT
strip -o "$stripped" "$binary"
report "$(stat -c %s "$stripped")" "$(bytes assets -path assets/sprites -prune -o)" \
  "$(bytes "$generated/sprites" -maxdepth 1 \( -name '*.png' -o -name atlas.txt \))" \
  "$(bytes "$generated/sounds")"
