#!/usr/bin/env bash
# Starts the Windows build of the program under Wine on the X display of the run, as a person
# on Windows would start it: its window must appear with its caption, take a value typed into it
# and end with status 0 when «Выход» is pressed from the keyboard. Leaves a screenshot of the
# window with the value read beside the program.
# Usage: wine_program.sh WINE-RUNNER PATH/TO/tsvetolin.exe
set -euo pipefail
runner=$1
program=$2
source "$(dirname "$(realpath "$0")")/desktop.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[[ -n "${DISPLAY:-}" ]] || fail "no X display: run under xvfb-run"
unset QT_QPA_PLATFORM QT_QPA_FONTDIR QT_SCALE_FACTOR
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

start_window_manager

started=$(date +%s%N)
"$runner" "$program" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Цветолин$' | head -n 1) ||
    fail "no window with the caption Цветолин appeared"
echo "window shown after $((($(date +%s%N) - started) / 1000000)) ms"
[[ "$(xdotool getwindowname "$window")" == "Цветолин" ]] || fail "wrong caption"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1

# From the first stop of the Tab order, Shift+Tab reaches the value field (the last stop),
# then «Выход» (the one before it).
xdotool key --delay 100 shift+Tab
# Cyrillic through xdotool's remapped keys needs a slow hand.
xdotool type --delay 150 '10к 1%'
xdotool key --delay 100 Return
sleep 1
import -window "$window" "$(dirname "$program")/wine_program.png" 2>/dev/null || true
kill -0 "$pid" 2>/dev/null || fail "the program ended before «Выход» was pressed"

xdotool key --delay 100 shift+Tab Return
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "«Выход» did not end the program"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status after «Выход»"
echo "«Выход» ended the program with status 0"
