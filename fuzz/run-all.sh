#!/usr/bin/env bash
# Runs each fuzz target already built in build-fuzz (it builds nothing) in
# turn for SECONDS, with its dictionary and seeds, on a scratch corpus kept
# in build-fuzz/fuzz-corpus/NAME. A crash, leak, timeout or memory blow-up
# leaves its input in build-fuzz/fuzz-crashes/NAME/ and makes the script
# exit non-zero; each run's output is in build-fuzz/fuzz-logs/NAME.log.
#
#   fuzz/run-all.sh SECONDS [NAME...]
#
# NAME is a target without its tolvane_ prefix and _fuzzer suffix (verify,
# language, config, mimeapps, encoding, texttools, readers, check); all by default.
# FUZZ_BUILD names another build folder.
set -u

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [NAME...]" >&2
  exit 2
fi
seconds=$1
shift

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${FUZZ_BUILD:-$here/../build-fuzz}" 2>/dev/null && pwd) || {
  echo "no build folder: configure and build build-fuzz first (fuzz/README.md)" >&2
  exit 2
}

# name, dictionary, seed folder
targets=(
  "verify subtitle.dict seeds-verify"
  "language language.dict seeds-language"
  "config config.dict seeds-config"
  "mimeapps mimeapps.dict seeds-mimeapps"
  "encoding - seeds-encoding"
  "texttools subtitle.dict seeds-texttools"
  "readers readers.dict seeds-readers"
  "check subtitle.dict seeds-verify"
)

chosen=("$@")
failed=()
missing=()
for entry in "${targets[@]}"; do
  read -r name dict seeds <<<"$entry"
  if [[ ${#chosen[@]} -gt 0 && ! " ${chosen[*]} " =~ " $name " ]]; then
    continue
  fi
  binary=$build/bin/tolvane_${name}_fuzzer
  if [[ ! -x $binary ]]; then
    missing+=("$name")
    continue
  fi
  corpus=$build/fuzz-corpus/$name
  crashes=$build/fuzz-crashes/$name
  log=$build/fuzz-logs/$name.log
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  args=(-max_total_time="$seconds" -max_len=4096 -timeout=30 -rss_limit_mb=2048
        -print_final_stats=1 -artifact_prefix="$crashes/")
  [[ $dict != - ]] && args+=(-dict="$here/$dict")
  echo "== $name: ${seconds}s"
  "$binary" "${args[@]}" "$corpus" "$here/$seeds" >"$log" 2>&1
  status=$?
  # The last status line: executions, coverage, features, speed.
  grep -E '^#[0-9]+' "$log" | tail -n 1
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"
  if [[ $status -ne 0 ]] || compgen -G "$crashes/*" >/dev/null; then
    echo "!! $name found a fault (exit $status): see $log and $crashes/"
    failed+=("$name")
  fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "not built (cmake --build build-fuzz --target tolvane_fuzzers): ${missing[*]}" >&2
fi
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "faults found: ${failed[*]}"
  exit 1
fi
[[ ${#missing[@]} -eq 0 ]]
