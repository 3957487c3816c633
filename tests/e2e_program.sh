#!/usr/bin/env bash
# Starts the real program on a virtual X display under a window manager, checks that its
# window appears with its caption and size, closes it by the frame's close button (the window
# manager's "close" request) and expects the process to end with status 0.
# Usage: e2e_program.sh PATH/TO/tsvetolin
set -euo pipefail
program=$(realpath "$1")

if [[ -z "${TSVETOLIN_E2E_INNER:-}" ]]; then
    export TSVETOLIN_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$program"
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"

"$program" &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Цветолин$' | head -n 1) ||
    fail "no window with the caption Цветолин appeared"
[[ "$(xdotool getwindowname "$window")" == "Цветолин" ]] || fail "wrong caption"

eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT} at ${X},${Y}"
[[ "$WIDTH" -eq 386 && "$HEIGHT" -eq 384 ]] || fail "window is ${WIDTH}x${HEIGHT}, not 386x384"

wmctrl -i -c "$window"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    fail "the program is still running after its window was closed"
fi
status=0
wait "$pid" || status=$?
[[ "$status" -eq 0 ]] || fail "the program ended with status $status"
echo "closed by the window manager, exit status 0"
