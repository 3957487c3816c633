#!/usr/bin/env bash
# Builds the .deb with CPack and checks its contents list and its dependencies.
# Usage: package_deb.sh BUILD_DIR APP_ID VERSION "ICON SIZES"
set -euo pipefail
build=$1 id=$2 version=$3 icon_sizes=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$out"/tsvetolin_"$version"_*.deb) || fail "no package was made"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
expected=$(printf '%s\n' \
    ./usr/bin/tsvetolin \
    "./usr/share/applications/$id.desktop" \
    $(for size in $icon_sizes; do echo "./usr/share/icons/hicolor/${size}x$size/apps/$id.png"; done) \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    ./usr/share/doc/tsvetolin/copyright ./usr/share/doc/tsvetolin/changelog.gz \
    ./usr/share/man/man1/tsvetolin.1.gz ./usr/share/man/ru/man1/tsvetolin.1.gz | sort)
[[ "$contents" == "$expected" ]] || fail "contents differ:"$'\n'"$contents"

[[ "$(dpkg-deb -f "$deb" Package)" == tsvetolin ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# The packaged program is the stripped build of this tree.
root=$(mktemp -d -p "$out")
dpkg-deb -x "$deb" "$root"
file -b "$root/usr/bin/tsvetolin" | grep -q 'ELF.*stripped' || fail "program in the package"
# It uses the system's Qt: no run path at all, and every symbol bound at start-up.
! readelf -d "$root/usr/bin/tsvetolin" | grep -qE 'RPATH|RUNPATH' || fail "the program has a run path"
readelf -d "$root/usr/bin/tsvetolin" | grep -q 'BIND_NOW' || fail "the program is not linked with -z now"
# Hardened as Debian builds its own: position independent, read-only relocations, stack
# canaries (the compiler's stack protector calls __stack_chk_fail).
program=$root/usr/bin/tsvetolin
header=$(readelf -h "$program") segments=$(readelf -l "$program") symbols=$(readelf --dyn-syms -W "$program")
grep -q 'Type:.*DYN' <<<"$header" || fail "the program is not position independent"
grep -q 'GNU_RELRO' <<<"$segments" || fail "the program has no read-only relocations"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"

# What the package says of the program is what the program does now.
description=$(dpkg-deb -f "$deb" Description)
grep -q 'three to six bands' <<<"$description" && grep -q 'from a photo' <<<"$description" ||
    fail "package description: $description"
for page in usr/share/man/man1/tsvetolin.1.gz usr/share/man/ru/man1/tsvetolin.1.gz; do
    manual=$(zcat "$root/$page")
    for word in '\\-\\-help' '\\-\\-version' 'SMD' 'Номинал' 'Фото…'; do
        grep -q -- "$word" <<<"$manual" || fail "$page does not mention $word"
    done
done
zcat "$root/usr/share/man/man1/tsvetolin.1.gz" | grep -q 'a help, not a certainty' ||
    fail "the manual page does not say what the photo window can promise"
zcat "$root/usr/share/man/ru/man1/tsvetolin.1.gz" | grep -q 'подсказка, а не точный ответ' ||
    fail "the Russian manual page does not say what the photo window can promise"
changelog=$(zcat "$root/usr/share/doc/tsvetolin/changelog.gz")
head -n 1 <<<"$changelog" | grep -qF "tsvetolin ($version)" || fail "changelog does not start at $version"
sed '/^ -- /q' <<<"$changelog" | grep -qF '«Фото…»' || fail "the changelog's entry for $version does not name «Фото…»"

# Debian's own review of the package: no errors, no warnings.
if ! review=$(lintian --fail-on error,warning "$deb" 2>&1); then
    echo "$review" >&2
    fail "lintian"
fi
echo "$(basename "$deb"): contents and Depends ($depends) as expected"
