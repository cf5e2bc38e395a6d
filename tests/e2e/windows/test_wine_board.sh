#!/usr/bin/env bash
# The Windows program as the world table's client, through WinHTTP: a game
# played on the board's ticket is sent once its name is typed and counts,
# with the player's key kept beside high.dat; and quitting while requests
# hang on a board that takes connections but never answers still ends
# within seconds, with exit code 0.
# The board is the Linux build's, in WOBBIN_LINUX_BUILD.
source "$(dirname "$0")/wine.sh" "$@"

BOARD_BIN=${WOBBIN_LINUX_BUILD:-}/wobbin-board
BOARD_CLEANUP=wine_cleanup
source "$(dirname "$0")/../board.sh"
board_up
KEY="$WORK/game/data/board/key"

install_game
write_high_dat 1 0  # windowed, sound off
start_xvfb
rm -rf "$(appdata_folder)"
start_game --board "$BOARD_URL"
win=$(wait_window 60 '^Wobbin$') || fail "no game window"
xdotool mousemove --window "$win" 400 300
wait_bright 30 800 200 || fail "the title card never showed"
start_play "$win"
lose_against_wall "$win"
press "$win" Return
for _ in $(seq 20); do
    [ "$(yellow_pixels "$(region "$(window_shot "$win" name-entry)" 400x40+200+212)")" -ge 500 ] && break
    sleep 0.5
done
for c in z e d; do
    press "$win" "$c"
    sleep 0.25
done
press "$win" Return
for _ in $(seq 100); do
    board_runs "$KEY" | grep -q ' verified$' && break
    sleep 0.2
done
board_runs "$KEY" | grep -q '^zed -\?[0-9]* verified$' || fail "the run did not count: $(board_runs "$KEY"); $(cat "$BOARD_LOG")"
grep -qx '[0-9a-f]\{64\}' "$KEY" || fail "no key beside high.dat: $(ls -R "$WORK/game/data")"
[ ! -e "$(appdata_folder)/board" ] || fail "the board's files went to %APPDATA% as well"
# The client asks for the run's rank within a second of its sending.
sleep 2
table=$(window_shot "$win" table)
[ "$(yellow_pixels "$(region "$table" 500x18+150+537)")" -ge 150 ] || fail "no world rank under the table"

# The board stops answering. A new game spends the ticket held and asks for
# another, and leaving it sends its run: both hang.
kill -STOP "$BOARD_PID"
press "$win" Return
menu_to "$win" 0 || fail "the menu did not come back"
press "$win" Return  # "Play"
sleep 1.5
press "$win" Return  # start
sleep 2
leave_game "$win"
port=${BOARD_URL##*:}
hanging=$(ss -Htn state established "( dport = :${port%/} )" | wc -l)
[ "$hanging" -ge 2 ] || fail "only $hanging requests hang on the stopped board"
start=$(date +%s%N)
quit_game "$win" || fail "the game did not end with requests hanging"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS with requests hanging"
ms=$((($(date +%s%N) - start) / 1000000))
echo "quit in $ms ms with $hanging requests hanging"
# Waiting for them would take until their time-out, up to 20 s.
[ "$ms" -le 10000 ] || fail "quitting took $ms ms with requests hanging"
echo "PASS [$E2E_NAME]"
