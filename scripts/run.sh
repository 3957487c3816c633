#!/usr/bin/env bash
# Installs what is missing, builds and starts Цветолин. Without a display it renders the
# main window off-screen into a picture instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 2 --target tsvetolin tsvetolin-snapshot

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    mkdir -p out
    rm -f out/tsvetolin.png
    build/tsvetolin-snapshot out/tsvetolin.png
    [[ -s out/tsvetolin.png ]] || { echo "No display, and no picture could be written" >&2; exit 1; }
    echo "No display available: wrote a picture of the main window to out/tsvetolin.png"
    exit 0
fi
exec build/tsvetolin
