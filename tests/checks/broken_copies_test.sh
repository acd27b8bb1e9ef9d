#!/usr/bin/env bash
# Each house check passes on a copy of the tree and fails once the copy is broken the way it guards
# against. Usage: broken_copies_test.sh ROOT BUILD_DIR
set -uo pipefail
root="$1"
build="$2"
scripts="$root/scripts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect pass|fail NAME COMMAND...
  local want=$1 name=$2
  shift 2
  "$@" >"$work/out" 2>&1
  case $? in 0) got=pass ;; 1) got=fail ;; *) got="an error (could not run)" ;; esac
  if [ "$got" = "$want" ]; then
    echo "ok   $name ($got)"
  else
    echo "FAIL $name: expected $want, got $got"
    sed 's/^/     /' "$work/out"
    failures=$((failures + 1))
  fi
}

# Include layers: one offending line at a time, put into a real file of the copy.
copy="$work/includes"
mkdir -p "$copy"
cp -r "$root"/engine "$root"/framework "$root"/game "$root"/content "$root"/app "$copy"/
expect pass "includes: the copy" bash "$scripts/check-includes.sh" "$copy"
victim() { echo "$copy/$1"; }
while IFS='|' read -r file line name; do
  cp "$(victim "$file")" "$work/saved"
  sed -i "1i $line" "$(victim "$file")"
  expect fail "includes: $name" bash "$scripts/check-includes.sh" "$copy"
  cp "$work/saved" "$(victim "$file")"
done <<'CASES'
engine/core/Random.cpp|#include "framework/services/ServiceInstance.h"|engine includes framework
framework/pools/Pool.h|#include "game/flow/GameManager.h"|framework includes game
game/flow/GameManager.cpp|#include "content/FieldReader.h"|game includes content
content/FieldReader.cpp|#include "app/Automation.h"|content includes app
game/flow/GameManager.cpp|#include "engine/scene/internal/WorldState.h"|game reaches into the engine's internal/
app/Automation.cpp|#include "tests/content/ContentWorld.h"|app includes tests
game/flow/GameManager.cpp|#include "../player/PlayerMovement.h"|relative include
game/flow/GameManager.cpp|#include <SDL2/SDL.h>|backend header in game
engine/scene/GameObject.h|#include <btBulletDynamicsCommon.h>|backend header in a public engine header
CASES
expect pass "includes: the copy, restored" bash "$scripts/check-includes.sh" "$copy"

# Format: a real file, then the same file with one line's indentation spoiled.
copy="$work/format"
mkdir -p "$copy/engine/core"
cp "$root/.clang-format" "$copy/"
cp "$root/engine/core/Random.cpp" "$copy/engine/core/"
expect pass "format: the copy" bash "$scripts/check-format.sh" "$copy"
sed -i '0,/^    \([a-z]\)/s//  \1/' "$copy/engine/core/Random.cpp"
expect fail "format: an indentation off" bash "$scripts/check-format.sh" "$copy"

# Tidy: a real file compiled as the build compiles it, then with a use after a move added.
copy="$work/tidy"
mkdir -p "$copy"
cp "$root/.clang-tidy" "$copy/"
src="$copy/Random.cpp"
cp "$root/engine/core/Random.cpp" "$src"
cat >"$copy/compile_commands.json" <<JSON
[{"directory": "$copy", "file": "$src", "command": "c++ -std=c++20 -I$root -c $src -o /dev/null"}]
JSON
expect pass "tidy: the copy" env TIDY_FILES="$src" bash "$scripts/check-tidy.sh" "$copy" "$copy"
cat >>"$src" <<'CPP'
#include <string>
#include <utility>
std::string JoinAfterMove(std::string a) {
    std::string b = std::move(a);
    return a + b;
}
CPP
expect fail "tidy: a use after a move" env TIDY_FILES="$src" bash "$scripts/check-tidy.sh" "$copy" "$copy"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) did not behave"
  exit 1
fi
echo "every check passes on the copy and fails on the broken one"
