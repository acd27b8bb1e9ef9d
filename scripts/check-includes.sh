#!/usr/bin/env bash
# Keeps the layers: engine -> framework -> game -> content -> app, each knowing only those before it.
# Fails (and lists every offending line) when a file
#  - includes a header of a later layer, or of tests/ or bench/;
#  - includes another layer's internal/ header;
#  - includes a header by a relative path ("../x.h") instead of from the root;
#  - outside the engine, or in a public engine header, includes a backend library (SDL, Bullet,
#    SQLite, OpenGL); in framework/ or game/, any library header the engine does not wrap.
# Usage: check-includes.sh [ROOT]   (default: the repository this script lives in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

layers="engine framework game content app"
dirs=()
for d in $layers; do
  [ -d "$d" ] && dirs+=("$d")
done
if [ ${#dirs[@]} -eq 0 ]; then
  echo "check-includes: no layer folders under $root" >&2
  exit 2
fi

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "${dirs[@]}" |
  awk -v layers="$layers" '
    BEGIN {
      n = split(layers, names, " ")
      for (i = 1; i <= n; i++) rank[names[i]] = i
      bad = 0
    }
    function fail(msg) {
      printf "%s:%s: %s\n", file, line, msg
      bad = 1
    }
    {
      # grep -n prints file:line:text; the text itself may hold colons.
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      split(file, parts, "/")
      from = parts[1]
      internalHeader = (file ~ /\/internal\//)

      if (match(text, /"[^"]*"/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        if (target ~ /(^|\/)\.\.?\//) { fail("relative include \"" target "\"; include from the root"); next }
        split(target, tparts, "/")
        to = tparts[1]
        if (to == "tests" || to == "bench") { fail("includes " to "/ (" target ")"); next }
        if (!(to in rank)) next
        if (rank[to] > rank[from]) fail(from "/ includes the later layer " to "/ (" target ")")
        else if (target ~ /\/internal\// && to != from) fail("includes another layer'"'"'s internal header " target)
      } else if (match(text, /<[^>]*>/)) {
        target = substr(text, RSTART + 1, RLENGTH - 2)
        backend = (target ~ /^(SDL2?\/|SDL[_.]|bullet\/|btBullet|Bullet|LinearMath\/|BulletCollision\/|BulletDynamics\/|sqlite3|epoxy\/|GL\/|GLES)/)
        wrapped = (target ~ /^(nlohmann\/|CLI\/|stb|gtest\/|gmock\/|benchmark\/)/)
        if (backend && from != "engine") fail("backend header <" target "> outside the engine")
        else if (backend && file ~ /\.h$/ && !internalHeader) fail("backend header <" target "> in a public engine header")
        else if (wrapped && (from == "framework" || from == "game")) fail("library header <" target "> in " from "/")
      }
    }
    END { exit bad }
  ' || {
  echo "check-includes: layer rules broken (see above)" >&2
  exit 1
}
echo "check-includes: ok"
