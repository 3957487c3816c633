#!/usr/bin/env bash
# Installs what is missing, cross-builds Цветолин for 64-bit Windows as one portable
# tsvetolin.exe (static Qt, static runtime), runs its tests under Wine (off-screen, then the
# window tests and the real program on Wine's own Windows platform on a virtual display), and
# writes out/tsvetolin-<version>-win64.zip. The first run builds Qt for Windows (20 to 35
# minutes on two cores) and keeps it in the cache directory; later runs take about 5 minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh windows

qt=$(scripts/windows_qt.sh | tail -n 1)
build=build-win
echo "Cross-building for Windows in $build..."
mkdir -p "$build"
"$qt/bin/qt-cmake" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTSVETOLIN_BENCH=OFF -DTSVETOLIN_QTBASE_RU=/usr/share/qt6/translations/qtbase_ru.qm \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/cmake/wine_emulator.sh" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j 2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# A Wine prefix of the build's own, made once before the tests run side by side.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    echo "Making a Wine prefix..."
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi

echo "Testing under Wine..."
status=0
# A desktop for the window tests: a virtual display with a window manager, as Windows has one.
source tests/desktop.sh
on_virtual_display 1280x1024 bash -c '
    source tests/desktop.sh
    start_window_manager
    # A Wine program started beside another now and then exits at once, having lost the race to
    # start the Wine server: such a test gets a second run, and fails only if that fails too.
    ctest --test-dir "$1" --output-on-failure -j 2 --repeat until-pass:2
    status=$?
    kill $(jobs -p) 2>/dev/null
    exit $status' _ "$build" || status=$?
wineserver --kill 2>/dev/null || true
[[ $status -eq 0 ]] || exit "$status"

# The portable zip: the stripped program, a Russian read-me and the licence, with Windows line
# ends, dated the release's day so that the same tree makes the same zip.
mkdir -p out
zip=out/tsvetolin-$version-win64.zip
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
x86_64-w64-mingw32-strip -o "$stage/tsvetolin.exe" "$build/tsvetolin.exe"
epoch=$(sed -n 's/^set(TSVETOLIN_RELEASE_EPOCH \([0-9]*\))$/\1/p' CMakeLists.txt)
python3 - "$zip" "$stage/tsvetolin.exe" resources/windows/readme.txt LICENSE "$version" "$epoch" <<'EOF'
import sys, time, zipfile

zip_path, program, readme, licence, version, epoch = sys.argv[1:]
stamp = time.gmtime(int(epoch))[:6]


def text(path):
    with open(path, encoding="utf-8") as source:
        body = source.read().replace("@VERSION@", version)
    return ("\ufeff" + body.replace("\n", "\r\n")).encode("utf-8")


with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for name, data in (("tsvetolin.exe", open(program, "rb").read()),
                       ("README.txt", text(readme)),
                       ("LICENSE.txt", text(licence))):
        entry = zipfile.ZipInfo(name, stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = 0o644 << 16
        archive.writestr(entry, data)
EOF
echo "Wrote $zip ($(du -k "$zip" | cut -f1) KiB; tsvetolin.exe $(du -k "$stage/tsvetolin.exe" | cut -f1) KiB)"

# The program as a user gets it: unpacked alone into an empty folder, started and ended.
mkdir "$stage/unpacked"
python3 -m zipfile -e "$zip" "$stage/unpacked"
echo "Starting the unpacked tsvetolin.exe under Wine..."
on_virtual_display 1280x1024 tests/wine_program.sh "$PWD/cmake/wine_emulator.sh" "$stage/unpacked/tsvetolin.exe"
wineserver --kill 2>/dev/null || true
