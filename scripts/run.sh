#!/usr/bin/env bash
# Installs what is missing, builds Tolvane and runs it. Arguments are passed
# on: `scripts/run.sh [FILE]` starts the editor, `scripts/run.sh cli verify
# FILE` runs the command-line tool. What the installing and building print goes
# to standard error, so that the tool's output can be redirected to a file.
set -euo pipefail
# File names are taken from the folder the script is started in.
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" >&2
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF >/dev/null
cmake --build "$root/build" >&2
if [ "${1:-}" = "cli" ]; then
  shift
  exec "$root/build/bin/tolvane-cli" "$@"
fi
exec "$root/build/bin/tolvane" "$@"
