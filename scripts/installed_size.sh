#!/usr/bin/env bash
# Prints what a player's copy of the game weighs, from a built tree:
#   scripts/installed_size.sh [BUILD_DIR]     (default build/release)
# Counted: the stripped game binary, the documents under assets/ (the SVGs in
# assets/sprites are sources, rasterised into the atlas), the atlas pages with
# their index, and the sounds. The fonts are Debian's own files, copied from
# their packages, and are not counted. Sizes are file sizes in bytes (not disk
# blocks), so the figure is the same on any file system.
set -euo pipefail
cd "$(dirname "$0")/.."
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

bytes() { find "$@" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
b_binary=$(stat -c %s "$stripped")
b_docs=$(bytes assets -path assets/sprites -prune -o)
b_atlas=$(bytes "$generated/sprites" -maxdepth 1 \( -name '*.png' -o -name atlas.txt \))
b_sounds=$(bytes "$generated/sounds")
total=$((b_binary + b_docs + b_atlas + b_sounds))

mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
printf '%-28s %10d  %s\n' "binary (stripped)" "$b_binary" "$(mb "$b_binary")"
printf '%-28s %10d  %s\n' "documents (assets/)" "$b_docs" "$(mb "$b_docs")"
printf '%-28s %10d  %s\n' "atlas pages" "$b_atlas" "$(mb "$b_atlas")"
printf '%-28s %10d  %s\n' "sounds" "$b_sounds" "$(mb "$b_sounds")"
printf '%-28s %10d  %s\n' "installed size" "$total" "$(mb "$total")"
