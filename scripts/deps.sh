#!/usr/bin/env bash
# Installs the Debian packages a build or a test run needs, skipping what is already there.
# Usage: scripts/deps.sh build|test|coverage|windows
set -euo pipefail

build=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core)
test=("${build[@]}"
    clang-14 libclang-rt-14-dev libbenchmark-dev
    xvfb xauth xdotool xclip openbox wmctrl x11-utils imagemagick
    qt6-wayland dbus at-spi2-core python3-pyatspi
    desktop-file-utils appstream dpkg-dev file binutils-mingw-w64-x86-64 lintian)
coverage=("${build[@]}" gcovr)
# The Windows cross-build: the compilers, the Qt source's tools, Wine to run the result.
windows=("${build[@]}" qt6-base-dev-tools dpkg-dev xz-utils g++-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 wine wine64 fonts-wine xvfb xauth xdotool openbox wmctrl x11-utils
    imagemagick python3)

case "${1:-build}" in
build) wanted=("${build[@]}") ;;
test) wanted=("${test[@]}") ;;
coverage) wanted=("${coverage[@]}") ;;
windows) wanted=("${windows[@]}") ;;
*)
    echo "usage: $0 build|test|coverage|windows" >&2
    exit 2
    ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "Missing packages (${missing[*]}) and no sudo: install them as root." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
