#!/usr/bin/env bash
# Runs a command on the display there is, or on a virtual one (Xvfb) when there is none.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1280x24" "$@"
fi
exec "$@"
