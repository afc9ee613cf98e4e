#!/usr/bin/env bash
# Installs what is missing, builds Tolvane and runs it. Arguments are passed
# on: `scripts/run.sh` starts the editor (once it exists), `scripts/run.sh
# cli verify FILE` runs the command-line tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF >/dev/null
cmake --build build
if [ "${1:-}" = "cli" ]; then
  shift
  exec build/src/tolvane-cli "$@"
fi
if [ -x build/src/tolvane ]; then
  exec build/src/tolvane "$@"
fi
echo "The editor window is not built yet; the command-line tool is build/src/tolvane-cli:" >&2
exec build/src/tolvane-cli "$@"
