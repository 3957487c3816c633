#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs: the program, the
# desktop entry, the icons and the AppStream metadata, each validated by the desktop's tools.
# Usage: install_tree.sh BUILD_DIR APP_ID VERSION "ICON SIZES"
set -euo pipefail
build=$1 id=$2 version=$3 icon_sizes=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/tsvetolin \
    "share/applications/$id.desktop" \
    "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg"; do
    [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/bin/tsvetolin" ]] || fail "the program is not executable"

for size in $icon_sizes; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
    file -b "$icon" | grep -q "$size x $size" || fail "the ${size}x${size} icon is not that size"
done

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop"
grep -qx 'Name=Цветолин' "$desktop" || fail "desktop entry has the wrong Name"
grep -qx 'Categories=Utility;Electronics;' "$desktop" || fail "desktop entry categories"
grep -q '^Comment=' "$desktop" && grep -q '^Comment\[ru\]=' "$desktop" ||
    fail "desktop entry lacks an English or a Russian comment"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry names another icon"
grep -q '^Keywords=.*;photo;' "$desktop" && grep -q '^Keywords\[ru\]=.*;фото;' "$desktop" ||
    fail "desktop entry's keywords do not name the photo window"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --strict "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"
grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo lacks a screenshot"
# It describes the program as it is: three to six bands, the range the colour code's tables
# give, value entry, SMD codes, the photo window and what it can promise.
range=$("$build/tsvetolin-facts" range)
for claim in 'Three- to six-band' "$range" 'SMD' 'typed' 'from a photo' 'not a certainty'; do
    grep -q "$claim" "$metainfo" || fail "metainfo does not say «$claim»"
done

# No program the build makes or installs looks for libraries in a relative place: an empty
# run path entry means the current directory.
while IFS= read -r binary; do
    runpath=$(readelf -d "$binary" 2>/dev/null | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')
    [[ -z "$runpath" ]] && continue
    IFS=: read -ra entries <<<"$runpath:"
    for entry in "${entries[@]}"; do
        [[ "$entry" == /* ]] || fail "$binary has the run path «$runpath»"
    done
done < <(find "$build" "$prefix/bin" -type f -perm -u+x -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print)
! readelf -d "$prefix/bin/tsvetolin" | grep -qE 'RPATH|RUNPATH' || fail "installed program has a run path"

echo "install tree under $prefix: valid"
