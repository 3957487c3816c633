#!/usr/bin/env bash
# Starts the real program on a virtual X display with an accessibility bus and a window
# manager, as a desktop with a screen reader runs it, and runs a check against it that reads it
# through AT-SPI and drives it with real X input: by default what the screen reader is told.
# A check that ends the program itself (through «Выход») is given as «CHECK.py exits»: then the
# program must end by itself with status 0.
# Usage: atspi_program.sh PATH/TO/tsvetolin [CHECK.py [exits]]
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
checker=${2:-atspi_check.py}
exits=${3:-}
source "$here/desktop.sh"

if [[ -z "${TSVETOLIN_ATSPI_INNER:-}" ]]; then
    export TSVETOLIN_ATSPI_INNER=1
    status=0
    on_virtual_display 1280x1024 dbus-run-session -- "$0" "$@" 2>&1 || status=$?
    exit "$status"
fi

unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR=$(mktemp -d)
# What the program keeps (camera profiles) stays with this run, not the user's own.
export XDG_DATA_HOME=$XDG_RUNTIME_DIR/data
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# The accessibility bus first: a program started before it cannot be reached by it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
start_window_manager

"$program" 2>"$XDG_RUNTIME_DIR/program.log" &
pid=$!
status=0
/usr/bin/python3 "$here/$checker" || status=$?
if [[ $status -eq 0 && -n "$exits" ]]; then
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the program is still running after «Выход»"
        status=1
    else
        wait "$pid" || { echo "FAIL: the program ended with status $?"; status=1; }
    fi
fi
if [[ $status -ne 0 ]]; then
    echo "the program said:"
    cat "$XDG_RUNTIME_DIR/program.log"
fi
exit $status
