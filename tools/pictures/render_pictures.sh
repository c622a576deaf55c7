#!/usr/bin/env bash
# Renders every SVG under tools/pictures/svg/ to a PNG of the same relative name under
# assets/Resources/Sprites/ (svg/Droppables/1.svg -> Sprites/Droppables/1.png), at the
# pixel size written in the SVG's width and height.
# Needs rsvg-convert (Debian: librsvg2-bin) and, for the button labels, DejaVu Sans
# (fonts-dejavu-core). The PNGs carry no date, so a re-run writes the same bytes.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
SRC="$ROOT/tools/pictures/svg"
OUT="${1:-$ROOT/assets/Resources/Sprites}"

count=0
while IFS= read -r -d '' svg; do
  rel="${svg#"$SRC"/}"
  png="$OUT/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  rsvg-convert --format=png "$svg" -o "$png"
  count=$((count + 1))
done < <(find "$SRC" -name '*.svg' -print0 | LC_ALL=C sort -z)

echo "rendered $count pictures to $OUT"
