#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs: the program, the
# desktop entry, the icons and the AppStream metadata, each validated by the desktop's tools.
# Usage: install_tree.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 id=$2 version=$3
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
    "share/icons/hicolor/32x32/apps/$id.png" \
    "share/icons/hicolor/scalable/apps/$id.svg"; do
    [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/bin/tsvetolin" ]] || fail "the program is not executable"

file -b "$prefix/share/icons/hicolor/32x32/apps/$id.png" | grep -q '32 x 32' ||
    fail "the 32x32 icon is not 32x32"

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop"
grep -qx 'Name=Цветолин' "$desktop" || fail "desktop entry has the wrong Name"
grep -qx 'Categories=Utility;Electronics;' "$desktop" || fail "desktop entry categories"
grep -q '^Comment=' "$desktop" && grep -q '^Comment\[ru\]=' "$desktop" ||
    fail "desktop entry lacks an English or a Russian comment"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry names another icon"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --strict "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks release $version"
grep -q '<screenshot type="default">' "$metainfo" || fail "metainfo lacks a screenshot"

echo "install tree under $prefix: valid"
