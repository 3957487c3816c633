#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, for ctest and for the Windows script.
# Wine gives a Windows program no Unix variable named QT_*, and passes WINEQT_* on as QT_*:
# the test's Qt settings go over that way. QtTest writes to the debugger, not to a stderr
# that is no console, unless told otherwise.
set -euo pipefail
export QT_FORCE_STDERR_LOGGING=1
for name in $(compgen -e); do
    if [[ $name == QT_* ]]; then
        export "WINE$name=${!name}"
    fi
done
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompt for a fresh Wine prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
