#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the C++ files this branch changed, so a fault
# it knows is caught before a merge without paying for the whole tree on every test run.
# Changed means: against the merge base with main (origin/main), plus uncommitted and new files;
# on main itself, the last commit. TIDY_BASE=<rev> picks another base, TIDY_FILES="a.cpp b.cpp"
# names the files outright, TIDY_FILES=all takes every file the build compiles.
# A changed header is checked through the .cpp of the same name.
# Usage: check-tidy.sh [ROOT] [BUILD_DIR]   (BUILD_DIR holds compile_commands.json)
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
build="${2:-$root/build}"
cd "$root"
command -v clang-tidy >/dev/null || { echo "check-tidy: clang-tidy is not installed" >&2; exit 2; }
db="$build/compile_commands.json"
[ -f "$db" ] || { echo "check-tidy: no $db (configure the build first)" >&2; exit 2; }

# Every compiled file, as written in the compile database.
compiled=$(grep -o '"file": *"[^"]*"' "$db" | sed 's/"file": *"\(.*\)"/\1/' | sort -u)

if [ "${TIDY_FILES:-}" = all ]; then
  candidates=$compiled
elif [ -n "${TIDY_FILES:-}" ]; then
  candidates=$(printf '%s\n' $TIDY_FILES)
else
  base="${TIDY_BASE:-}"
  if [ -z "$base" ]; then
    for ref in origin/main main; do
      if git rev-parse -q --verify "$ref" >/dev/null; then
        base=$(git merge-base HEAD "$ref")
        break
      fi
    done
  fi
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse -q --verify HEAD~1 || git rev-parse HEAD)
  fi
  candidates=$( (git diff --name-only --diff-filter=d "$base"; git ls-files --others --exclude-standard) |
    grep -E '\.(cpp|h)$' | sort -u || true)
fi

files=()
for f in $candidates; do
  case "$f" in /*) abs=$f ;; *) abs="$root/$f" ;; esac
  [ -f "$abs" ] || continue
  if [[ "$abs" == *.h ]]; then
    abs="${abs%.h}.cpp"
  fi
  if grep -qxF "$abs" <<<"$compiled"; then
    files+=("$abs")
  fi
done

if [ ${#files[@]} -eq 0 ]; then
  echo "check-tidy: no changed file to check"
  exit 0
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
echo "check-tidy: ${#files[@]} file(s)"
jobs="${TIDY_JOBS:-$(nproc)}"
if printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" sh -c 'out=$(clang-tidy -p "$0" --quiet "$1" 2>/dev/null) || { printf "%s\n" "$out"; exit 1; }' "$build"; then
  echo "check-tidy: ok"
else
  echo "check-tidy: clang-tidy found faults (see above)" >&2
  exit 1
fi
