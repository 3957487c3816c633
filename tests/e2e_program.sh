#!/usr/bin/env bash
# Runs the real program as a user meets it:
#  - without a usable display: a plain message in Russian and English and status 1, no abort;
#  - «--help» and «--version» answer without a display, an unknown option gives status 2;
#  - on a virtual X display under a window manager: the window appears with its caption and
#    size, the About window's caption is exactly «О программе», and closing the main window by
#    the frame's close button ends the process with status 0;
#  - on a small screen and at scale factor 2: the whole window, frame included, is on screen.
# Usage: e2e_program.sh PATH/TO/tsvetolin
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/desktop.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [[ -z "${TSVETOLIN_E2E_SCREEN:-}" ]]; then
    unset QT_QPA_PLATFORM
    export XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    for case in "no display|env -u DISPLAY -u WAYLAND_DISPLAY" \
        "a display that is not there|env DISPLAY=:987" \
        "Wayland without a compositor|env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=none"; do
        what=${case%%|*}
        status=0
        message=$(${case#*|} "$program" 2>&1 >/dev/null) || status=$?
        [[ $status -eq 1 ]] || fail "$what: exit status $status, not 1"
        grep -q 'нет графического дисплея' <<<"$message" || fail "$what: no Russian message"
        grep -q 'no graphical display' <<<"$message" || fail "$what: no English message"
        grep -q 'xvfb-run' <<<"$message" || fail "$what: no advice how to run it"
        ! grep -qi 'reinstall' <<<"$message" || fail "$what: Qt's advice to reinstall is shown"
        echo "$what: status 1 with the message"
    done
    # A platform plugin that is not there is named as what is missing, not the display.
    for how in "-platform nonexistent" "env QT_QPA_PLATFORM=nonexistent"; do
        status=0
        if [[ $how == env* ]]; then
            message=$($how "$program" 2>&1 >/dev/null) || status=$?
        else
            message=$("$program" $how 2>&1 >/dev/null) || status=$?
        fi
        [[ $status -eq 1 ]] || fail "$how: exit status $status, not 1"
        grep -q 'нет модуля платформы Qt «nonexistent»' <<<"$message" || fail "$how says: $message"
        grep -q 'platform plugin "nonexistent"' <<<"$message" || fail "$how: no English message"
        ! grep -q 'графического дисплея' <<<"$message" || fail "$how: blamed on the display"
        echo "$how: status 1, the plugin named"
    done
    # The command line answers without a display.
    version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$(dirname "$0")/../CMakeLists.txt" | head -n 1)
    for case in "--help|0|--version" "-h|0|--help" "--help|0|Окно «Фото…» читает полосы на фотографии" \
        "--help|0|подсказка, а не точный ответ" "--version|0|Цветолин $version" \
        "-platform offscreen --version|0|Цветолин $version" "--bogus|2|«--bogus»" \
        "stray|2|«stray»"; do
        IFS='|' read -r arguments expected wanted <<<"$case"
        status=0
        # shellcheck disable=SC2086 # the arguments are split on purpose
        output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" $arguments 2>&1) || status=$?
        [[ $status -eq $expected ]] || fail "tsvetolin $arguments: exit status $status, not $expected"
        grep -qF -- "$wanted" <<<"$output" || fail "tsvetolin $arguments says: $output"
        echo "tsvetolin $arguments: status $status"
    done
    for screen in "1280x1024 1" "640x480 1" "1280x1024 2"; do
        TSVETOLIN_E2E_SCREEN=$screen on_virtual_display "${screen% *}" "$0" "$program"
    done
    exit 0
fi

read -r size scale <<<"$TSVETOLIN_E2E_SCREEN"
screen_width=${size%x*} screen_height=${size#*x}
echo "screen $size, scale factor $scale"
unset QT_QPA_PLATFORM
export QT_SCALE_FACTOR=$scale
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

start_window_manager

"$program" &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Цветолин$' | head -n 1) ||
    fail "no window with the caption Цветолин appeared"
[[ "$(xdotool getwindowname "$window")" == "Цветолин" ]] || fail "wrong caption"

# The program places the window again once its frame is known: give it a moment.
on_screen=false
for _ in $(seq 50); do
    # xwininfo, not xdotool: xdotool's position of a framed window is off by the frame.
    info=$(xwininfo -id "$window")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p')
    if [[ -n "${bottom:-}" ]] && ((X - left >= 0 && Y - top >= 0 &&
        X + WIDTH + right <= screen_width && Y + HEIGHT + bottom <= screen_height)); then
        on_screen=true
        break
    fi
    sleep 0.1
done
echo "window $window: ${WIDTH}x${HEIGHT} at ${X},${Y}; frame ${left:-?} ${right:-?} ${top:-?} ${bottom:-?}"
$on_screen || fail "part of the window's frame is off the ${size} screen"
if [[ "$scale" == 1 && "$size" == 1280x1024 ]]; then
    # The usual width; taller than the original 384 by the value entry row.
    [[ "$WIDTH" -eq 386 && "$HEIGHT" -gt 384 ]] || fail "window is ${WIDTH}x${HEIGHT}"
    # Where there is room, the frame's corner is at the usual place.
    ((X - left == 865 && Y - top == 156)) || fail "the frame is at $((X - left)),$((Y - top))"
fi

if [[ "$scale" == 1 ]]; then
    # The About window, from the menu bar's first item: its caption is exactly «О программе»,
    # with nothing appended.
    xdotool mousemove --window "$window" 25 8 click 1
    about=$(timeout 10 xdotool search --sync --onlyvisible --name '^О программе' | head -n 1) ||
        fail "the About window did not open"
    name=$(xdotool getwindowname "$about")
    [[ "$name" == "О программе" ]] || fail "the About window is called «$name»"
    echo "About window: «$name»"
    wmctrl -i -c "$about"
fi

wmctrl -i -c "$window"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    fail "the program is still running after its window was closed"
fi
status=0
wait "$pid" || status=$?
[[ "$status" -eq 0 ]] || fail "the program ended with status $status"
echo "closed by the window manager, exit status 0"
