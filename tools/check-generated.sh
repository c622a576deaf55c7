#!/usr/bin/env bash
# Regenerates one kind of packaged asset into a scratch folder and compares
# it byte for byte with what is committed, so that the committed files are
# exactly what their generator writes.
#   tools/check-generated.sh pictures|sounds|font
#   tools/check-generated.sh place-kinds [WRITER]   (WRITER: the built
#     write_place_kinds, build/write_place_kinds by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case "${1:-}" in
  pictures)
    bash "$root/tools/pictures/render_pictures.sh" "$scratch" > /dev/null
    committed="$root/assets/Resources/Sprites" ;;
  sounds)
    bash "$root/tools/sounds/generate_sounds.sh" "$scratch" > /dev/null
    committed="$root/assets/Sounds" ;;
  font)
    /usr/bin/python3 "$root/tools/font/build_font.py" "$scratch/TrivoraDevaDisplay-Regular.ttf" > /dev/null
    /usr/bin/python3 "$root/tools/font/build_font.py" --bold "$scratch/TrivoraDevaDisplay-Bold.ttf" > /dev/null
    committed="$root/assets/Fonts" ;;
  place-kinds)
    writer="${2:-$root/build/write_place_kinds}"
    if [ ! -x "$writer" ]; then
      echo "no $writer: build the target write_place_kinds first" >&2
      exit 2
    fi
    "$writer" "$scratch/place_kinds.py"
    committed="$root/tools/content" ;;
  *) echo "usage: $0 pictures|sounds|font|place-kinds [WRITER]" >&2; exit 2 ;;
esac

passed=0 failed=0
while IFS= read -r -d '' file; do
  rel="${file#"$scratch"/}"
  if cmp -s "$file" "$committed/$rel"; then
    passed=$((passed + 1))
  else
    echo "differs from its generator's output: $committed/$rel"
    failed=$((failed + 1))
  fi
done < <(find "$scratch" -type f -print0 | LC_ALL=C sort -z)
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
