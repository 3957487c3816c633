# Sourced by the scripts that run the program on a virtual X display with a window manager.
#
# A display or window manager that will not start is the machine's trouble, not the program's:
# the scripts then end with this status, and on_virtual_display gives the run a new display once.
desktop_trouble=75

# Waits for the X display to answer, then starts openbox on it unless a window manager runs.
# A busy machine may take some seconds for either; what they said is shown if they do not.
start_window_manager() {
    local log
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! xdpyinfo >/dev/null 2>&1; then
        echo "the X display ${DISPLAY:-(none)} does not answer" >&2
        exit "$desktop_trouble"
    fi
    wmctrl -m >/dev/null 2>&1 && return 0
    log=$(mktemp)
    openbox --sm-disable >"$log" 2>&1 &
    for _ in $(seq 300); do
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the window manager did not start: $(cat "$log")" >&2
    exit "$desktop_trouble"
}

# Runs a command on a new virtual X display (SIZE is e.g. 1280x1024). When the display or its
# window manager does not start, the command is run once more on another display.
# Usage: on_virtual_display SIZE COMMAND [ARGUMENT...]
on_virtual_display() {
    local size=$1 status errors
    shift
    errors=$(mktemp)
    for attempt in 1 2; do
        status=0
        xvfb-run -a -e "$errors" -s "-screen 0 ${size}x24 -nolisten tcp" "$@" || status=$?
        [[ $status -eq $desktop_trouble ]] || break
        echo "the virtual display failed (try $attempt); the X server said: $(cat "$errors")" >&2
    done
    rm -f "$errors"
    return "$status"
}
