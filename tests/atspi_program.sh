#!/usr/bin/env bash
# Starts the real program on a virtual X display with an accessibility bus, as a desktop with
# a screen reader runs it, and checks through AT-SPI what the screen reader is told.
# Usage: atspi_program.sh PATH/TO/tsvetolin
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

if [[ -z "${TSVETOLIN_ATSPI_INNER:-}" ]]; then
    export TSVETOLIN_ATSPI_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- "$0" "$program" 2>&1
fi

unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR=$(mktemp -d)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# The accessibility bus first: a program started before it cannot be reached by it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
openbox --sm-disable >/dev/null 2>&1 &
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

"$program" 2>"$XDG_RUNTIME_DIR/program.log" &
status=0
/usr/bin/python3 "$here/atspi_check.py" || status=$?
if [[ $status -ne 0 ]]; then
    echo "the program said:"
    cat "$XDG_RUNTIME_DIR/program.log"
fi
exit $status
