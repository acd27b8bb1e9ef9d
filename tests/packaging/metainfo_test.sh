#!/usr/bin/env bash
# The AppStream metainfo in the source tree: it validates, and each screenshot it names is a PNG in
# packaging/screenshots/ of the size it declares, with no image there left unnamed.
# Usage: metainfo_test.sh SOURCE_DIR
set -euo pipefail
src=$1
metainfo="$src/packaging/com.vantora.Vantora.metainfo.xml"
shots="$src/packaging/screenshots"

fail=0
appstreamcli validate --no-net "$metainfo" || fail=1

png_size() {  # width and height from a PNG's header
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

named=()
while read -r width height url; do
  name=$(basename "$url")
  named+=("$name")
  if [[ ! -f "$shots/$name" ]]; then
    echo "the metainfo names $name, which packaging/screenshots/ does not hold"
    fail=1
    continue
  fi
  if [[ "$(head -c 8 "$shots/$name" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]]; then
    echo "$name is not a PNG"
    fail=1
    continue
  fi
  size=$(png_size "$shots/$name")
  if [[ "$size" != "$width $height" ]]; then
    echo "$name is $size, the metainfo says $width $height"
    fail=1
  fi
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")

if [[ ${#named[@]} -eq 0 ]]; then
  echo "the metainfo names no screenshot with its size"
  fail=1
fi
for f in "$shots"/*.png; do
  if [[ ! " ${named[*]} " == *" $(basename "$f") "* ]]; then
    echo "packaging/screenshots/$(basename "$f") is not named in the metainfo"
    fail=1
  fi
done
exit $fail
