#!/usr/bin/env bash
# Fails, naming each file, when a C++ file drifts from the repository's .clang-format.
# `make format` (clang-format -i) fixes what it reports.
# Usage: check-format.sh [ROOT]   (default: the repository this script lives in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
if [ ! -f .clang-format ]; then
  echo "check-format: no .clang-format in $root" >&2
  exit 2
fi
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }

dirs=()
for d in engine framework game content app tests bench; do
  [ -d "$d" ] && dirs+=("$d")
done
drifted=$(find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -n 16 -P "$(nproc)" sh -c 'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
  sort)
if [ -n "$drifted" ]; then
  echo "$drifted" | sed 's/$/: not formatted (run clang-format -i)/'
  echo "check-format: $(echo "$drifted" | wc -l) file(s) drift from .clang-format" >&2
  exit 1
fi
echo "check-format: ok"
