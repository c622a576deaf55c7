#!/usr/bin/env bash
# Regenerates one kind of packaged asset into a scratch folder and compares
# it byte for byte with what is committed, so that the committed files are
# exactly what their generator writes.
#   tools/check-generated.sh pictures|sounds|font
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
  *) echo "usage: $0 pictures|sounds|font" >&2; exit 2 ;;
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
