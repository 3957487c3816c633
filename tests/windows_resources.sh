#!/usr/bin/env bash
# Compiles the Windows resource script with mingw-w64's windres and reads it back: the icon
# and the version information must be there, with the Russian texts intact.
# Usage: windows_resources.sh RESOURCES_DIR BUILD_DIR VERSION
# It also reads the Windows read-me (RESOURCES_DIR/windows/readme.txt).
#   BUILD_DIR holds tsvetolin_version.h, as the build generates it.
set -euo pipefail
resources=$1 generated=$2 version=$3
IFS=. read -r major minor patch <<<"$version"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Only the preprocessor of the host is needed, not a mingw-w64 compiler.
x86_64-w64-mingw32-windres --preprocessor=cpp -I "$resources" -I "$generated" \
    "$resources/tsvetolin.rc" -O coff -o "$out/tsvetolin.res.o"
x86_64-w64-mingw32-windres -i "$out/tsvetolin.res.o" -O rc -o "$out/readback.rc"

grep -q 'RT_GROUP_ICON' "$out/readback.rc" || fail "no icon"
# One image for each size Windows shows, up to 256 pixels (stored as 0 in the directory).
sizes=$(od -An -tu1 -v "$resources/tsvetolin.ico" | tr -s ' \n' ' ' |
    awk '{ n = $5 + 256 * $6; for (i = 0; i < n; i++) printf "%d ", $(7 + 16 * i) ? $(7 + 16 * i) : 256 }')
[[ "$sizes" == "16 24 32 48 64 128 256 " ]] || fail "icon sizes: $sizes"
grep -q "FILEVERSION $major, $minor, $patch, 0" "$out/readback.rc" || fail "file version"
grep -q "\"ProductVersion\", \"$major.$minor.$patch\"" "$out/readback.rc" || fail "product version"
# "Цветолин" as UTF-16: the script is read as UTF-8.
grep -q 'VALUE "ProductName", L"\\x0426\\x0432\\x0435\\x0442\\x043e\\x043b\\x0438\\x043d"' \
    "$out/readback.rc" || fail "product name"
grep -q '"OriginalFilename", "tsvetolin.exe"' "$out/readback.rc" || fail "file name"
# The read-me that goes into the zip names every window, and what the photo window can promise.
for claim in 'SMD-маркировка' 'Фото…' 'подсказка, а не точный ответ'; do
    grep -qF "$claim" "$resources/windows/readme.txt" || fail "the Windows read-me does not say «$claim»"
done
echo "tsvetolin.rc compiles and reads back with icon and version $major.$minor.$patch"
