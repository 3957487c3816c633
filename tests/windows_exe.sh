#!/usr/bin/env bash
# The Windows program is one portable file: a 64-bit GUI program (no console window) that
# imports nothing but Windows' own DLLs, and carries its version information.
# Usage: windows_exe.sh PATH/TO/tsvetolin.exe VERSION [WINE_DLL_DIR]
set -euo pipefail
program=$1 version=$2
system_dlls=${3:-/usr/lib/x86_64-linux-gnu/wine/x86_64-windows}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

headers=$(x86_64-w64-mingw32-objdump -p "$program")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || fail "not a 64-bit program"
grep -q '^Subsystem[[:space:]]*00000002' <<<"$headers" || fail "not a GUI program"
# Address space layout randomisation and data execution prevention, as Windows expects.
characteristics=$(sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p' <<<"$headers")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -qw "$flag" <<<"$characteristics" || fail "$flag not set"
done

# Every imported DLL is one that Windows itself has (Wine has the same set): no runtime, no Qt.
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u)
[[ -n "$dlls" ]] || fail "no imports found"
for dll in $dlls; do
    # api-ms-win-* are API sets: names Windows resolves itself, with no file behind them.
    [[ ${dll,,} == api-ms-win-* || -f "$system_dlls/${dll,,}" ]] ||
        fail "imports $dll, which Windows does not have"
done
echo "imports: $(tr '\n' ' ' <<<"$dlls")"

# The version resource, in UTF-16 as Windows keeps it.
strings -el "$program" | grep -qx "$version" || fail "no version $version in the resources"
strings -el "$program" | grep -qx 'tsvetolin.exe' || fail "no original file name in the resources"
