#!/usr/bin/env bash
# Installs what is missing, builds Tolvane and runs it. Arguments are passed
# on: `scripts/run.sh [FILE]` starts the editor, `scripts/run.sh cli verify
# FILE` runs the command-line tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF >/dev/null
cmake --build build
if [ "${1:-}" = "cli" ]; then
  shift
  exec build/src/tolvane-cli "$@"
fi
exec build/src/tolvane "$@"
