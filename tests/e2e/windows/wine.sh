# The end-to-end helpers (../lib.sh) for the Windows program under Wine: the
# game is WORK/game/wobbin.exe, run in the build's Wine prefix with a time
# limit, and every Wine process of that prefix ends with the test (so the
# tests, sharing the prefix, run one at a time).
# Usage in a test: source wine.sh "$@"  (arguments: wobbin.exe, wobbin.dat)
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh" "$@"
E2E_NAME=$(basename "${BASH_SOURCE[1]}" .sh)
WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/scripts/windows/wine-run.sh
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/build-windows/wineprefix}"
export WOBBIN_WINE_TIMEOUT=${WOBBIN_WINE_TIMEOUT:-120}

wine_cleanup() {
    cleanup
    WINEDEBUG=-all timeout 20 wineserver -k 2>/dev/null
    WINEDEBUG=-all timeout 20 wineserver -w 2>/dev/null
}
trap wine_cleanup EXIT

install_game() {
    mkdir -p "$WORK/game/data"
    cp "$WOBBIN_BIN" "$WORK/game/wobbin.exe"
    cp "$WOBBIN_DAT" "$WORK/game/data/wobbin.dat"
}

start_game() {
    mkdir -p "$WORK/elsewhere"
    (cd "$WORK/elsewhere" && exec "$WINE_RUN" "$WORK/game/wobbin.exe" "$@") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
}

# The player's own folder for the game, in the prefix: %APPDATA%\Wobbin.
appdata_folder() {
    echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Wobbin"
}

# Seconds (with tenths) from now until a window named $2 shows, at most $1.
seconds_to_window() {
    local start end
    start=$(date +%s%N)
    wait_window "$1" "$2" >/dev/null || return 1
    end=$(date +%s%N)
    echo "$(((end - start) / 1000000000)).$((((end - start) / 100000000) % 10))"
}
