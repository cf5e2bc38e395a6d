#!/usr/bin/env bash
# wine-run.sh PROGRAM.exe [ARG]...: runs a Windows program under Wine in the
# build's own prefix, quietly (no Mono or Gecko prompt, no debug lines), and
# gives up after WOBBIN_WINE_TIMEOUT seconds (300 unless set), so a hang
# fails a test instead of stalling it. The prefix is made on first use and
# reused; its DirectDraw stays off software OpenGL.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$0")/../.." && pwd)/build-windows/wineprefix}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    timeout 300 wine wineboot -i >/dev/null 2>&1
    timeout 60 wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d no3d /f >/dev/null 2>&1
    timeout 60 wineserver -w
fi
exec timeout -k 5 "${WOBBIN_WINE_TIMEOUT:-300}" wine "$@"
