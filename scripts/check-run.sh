#!/usr/bin/env bash
# Runs the README's run command as a newcomer would: the command-line tool
# on a small file, then the editor with that file under a virtual display,
# checking the window's title before ending it. Fails when either does not
# start, so a build layout change cannot break the run command unseen.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
editor=""
cleanup() {
  if [ -n "$editor" ]; then kill "$editor" 2>/dev/null || true; wait "$editor" 2>/dev/null || true; fi
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

printf '{0}{25}Hello|world\r\n{50}{75}Bye\r\n' > "$work/demo.sub"

echo "== bash scripts/run.sh cli verify --to srt demo.sub"
out=$(bash scripts/run.sh cli verify --to srt "$work/demo.sub")
printf '%s\n' "$out"
expected=$'1\r\n00:00:00,000 --> 00:00:01,000\r\nHello\r\nworld'
if [[ "$out" != "$expected"* ]]; then
  echo "check-run: the command-line tool did not print the SubRip form of demo.sub" >&2
  exit 1
fi

echo "== bash scripts/run.sh demo.sub (under Xvfb)"
# A display, a runtime folder and a home of its own: no running instance of
# the user's can take the file over, and no setting of the user's is read.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
for _ in $(seq 50); do
  DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.2
done
DISPLAY=$display XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" \
  bash scripts/run.sh "$work/demo.sub" >"$work/editor.log" 2>&1 &
editor=$!
title=""
for _ in $(seq 150); do
  if ! kill -0 "$editor" 2>/dev/null; then
    echo "check-run: the editor ended before showing its window:" >&2
    cat "$work/editor.log" >&2
    exit 1
  fi
  id=$(DISPLAY=$display xdotool search --name "demo.sub" 2>/dev/null | head -n1 || true)
  if [ -n "$id" ]; then
    title=$(DISPLAY=$display xdotool getwindowname "$id")
    break
  fi
  sleep 0.2
done
echo "window title: $title"
if [ "$title" != "Tolvane - 'demo.sub'" ]; then
  echo "check-run: the editor showed no window titled \"Tolvane - 'demo.sub'\"" >&2
  cat "$work/editor.log" >&2
  exit 1
fi
echo "check-run: both run commands work"
