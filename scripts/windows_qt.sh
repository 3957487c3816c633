#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, cross-compiled with
# mingw-w64 and the host's Qt tools, and keeps it in the user's cache directory. A later run
# with the same source version, compiler and options finds it there and builds nothing.
# Prints the Qt prefix as its last line. Needs the packages of `scripts/deps.sh windows`.
# Usage: scripts/windows_qt.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

options=(-static -static-runtime -release -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-openssl -no-zstd -no-gif
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-tabletevent -no-feature-direct2d1_1)
# Debian's +dfsg source has no wintab, hence no tablet events; dropping all of direct2d would
# leave the DirectWrite font database out of every GUI link, so only direct2d1_1 goes.

# The host tools must be the same Qt version as the source.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
compiler_package=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
key=$( {
    echo "$version" "$compiler" "$compiler_package" "${options[*]}"
    cat "$toolchain"
} | sha256sum | cut -c1-16)

cache="${XDG_CACHE_HOME:-$HOME/.cache}/tsvetolin"
prefix="$cache/qt-6-win64-$key"
if [[ -f "$prefix/.complete" ]]; then
    echo "Static Qt for Windows: $prefix (cached)" >&2
    echo "$prefix"
    exit 0
fi

echo "Building a static Qt $version for Windows once; it is cached in $prefix." >&2
echo "This takes 20 to 35 minutes on two cores." >&2
work="$cache/qt-6-win64-$key.build"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/parts" "$work/apt/cache/archives/partial" "$work/src"

# The source through a private apt configuration: the machine's own sources turned into deb-src
# entries, with lists and caches of its own, so the machine's apt set-up stays as it was.
: >"$work/apt/sources.list"
if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list"
fi
for part in /etc/apt/sources.list.d/*.list; do
    [[ -f "$part" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$part" >"$work/apt/parts/$(basename "$part")"
done
for part in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$part" ]] || continue
    sed 's/^Types:.*/Types: deb-src/' "$part" >"$work/apt/parts/$(basename "$part")"
done
apt_private=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
apt-get "${apt_private[@]}" update -qq
(cd "$work/src" && apt-get "${apt_private[@]}" source -qq "qt6-base=$version" >/dev/null)
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[[ -n "$source_dir" ]] || { echo "The qt6-base source did not unpack" >&2; exit 1; }

# Qt's installed toolchain chains to this file: keep a copy beside the prefix, since the
# clone that built it may be gone when another one uses the cache.
mkdir -p "$cache"
cp "$toolchain" "$prefix.toolchain.cmake"

host_cmake_dir=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")
mkdir -p "$work/build"
cd "$work/build"
echo "Configuring Qt..." >&2
"$source_dir/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" -- \
    -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix.toolchain.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; exit 1; }

# Ninja's own progress, thinned to one line in fifty so a long build shows it is alive.
echo "Building Qt..." >&2
set +e
cmake --build . --parallel "$(nproc)" 2>&1 | tee "$work/build.log" |
    awk '/^\[[0-9]+\/[0-9]+\]/ { step = $1; gsub(/[][]/, "", step); split(step, n, "/"); if (n[1] % 50 == 0 || n[1] == n[2]) { printf "  Qt: %s of %s steps\n", n[1], n[2] > "/dev/stderr"; fflush() } }'
status=${PIPESTATUS[0]}
set -e
if [[ $status -ne 0 ]]; then
    grep -m 20 -B 2 -A 8 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
    exit 1
fi
cmake --install . >"$work/install.log" 2>&1 || { tail -n 40 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "Static Qt for Windows: $prefix" >&2
echo "$prefix"
