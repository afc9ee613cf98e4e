#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all; then runs the README's run
# command, the command-line tool and the editor, as a newcomer would.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON -DTOLVANE_TESTS=ON
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
bash scripts/check-run.sh
