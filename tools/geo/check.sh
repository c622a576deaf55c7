#!/usr/bin/env bash
# Regenerates the map into a temporary folder, twice, and compares it byte for byte with the
# committed assets; then checks the committed assets (names, counts, simple polygons, pieces,
# cities on land). Needs node (20+), npm and rsvg-convert (Debian: nodejs npm librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
assets=../../assets

if [ ! -d node_modules/@react-map/india ]; then
  npm ci --no-audit --no-fund
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
node generate.mjs --out "$scratch/first" > "$scratch/first.log"
node generate.mjs --out "$scratch/second" > "$scratch/second.log"
grep -E 'residual:' "$scratch/first.log"

status=0
generated=(map/map.json map/states.json map/places.json map/puzzle_pieces.json map/rivers.json map/national_parks.json
           map/india_map.svg Resources/IndianCities.json Resources/IndiaMountains.json)
for file in "${generated[@]}"; do
  if ! cmp -s "$scratch/first/$file" "$scratch/second/$file"; then
    echo "FAIL two runs wrote different bytes: $file"; status=1
  elif ! cmp -s "$scratch/first/$file" "$assets/$file"; then
    echo "FAIL committed file is not what the tool writes: assets/$file (run: npm run generate)"; status=1
  else
    echo "ok   same bytes: assets/$file"
  fi
done
# The picture is drawn from india_map.svg (compared above); its PNG bytes depend on the
# installed librsvg, so a difference there is reported, not failed.
if ! cmp -s "$scratch/first/map/india_map.png" "$assets/map/india_map.png"; then
  echo "note india_map.png differs from the committed one (another librsvg version?)"
fi

node check.mjs "$assets" || status=1
exit $status
