#!/usr/bin/env bash
# Rasterises every SVG under SRC (names are paths without ".svg", e.g.
# "State/white") and packs them into atlas pages in OUT.
set -euo pipefail
src="$1"; out="$2"; pack="$3"
rsvg="${RSVG_CONVERT:-rsvg-convert}"
work="$out/raster"
rm -rf "$work"
mkdir -p "$work"
list="$work/list.txt"
: > "$list"
while IFS= read -r -d '' svg; do
  rel="${svg#"$src"/}"
  name="${rel%.svg}"
  png="$work/$name.png"
  mkdir -p "$(dirname "$png")"
  "$rsvg" -o "$png" "$svg"
  printf '%s\t%s\t%s\n' "$name" "$png" "$svg" >> "$list"
done < <(find "$src" -name '*.svg' -print0 | sort -z)
"$pack" "$list" "$out"
