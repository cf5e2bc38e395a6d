#!/usr/bin/env bash
# A fast typist's overlapping keys in the name entry: B down, A down 70 ms
# later, B up, A up (then C and D the same way) all reach the name kept in
# high.dat after a lost game.
source "$(dirname "$0")/lib.sh" "$@"

install_game
write_high_dat 1 0  # windowed, sound off; the table empty, so any score qualifies
start_xvfb
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
sleep 1
start_play "$win"
lose_against_wall "$win"
press "$win" Return
sleep 1.5
window_shot "$win" name-entry >/dev/null

overlapped() {
    xdotool keydown "$1"
    sleep 0.07
    xdotool keydown "$2"
    xdotool keyup "$1"
    sleep 0.05
    xdotool keyup "$2"
}
overlapped b a
sleep 0.1
overlapped c d
sleep 0.5
window_shot "$win" name-typed >/dev/null
press "$win" Return
sleep 2
[ "$(od -An -c -N5 "$WORK/game/data/high.dat" | tr -d ' ')" = 'bacd\0' ] ||
    fail "high.dat holds the name $(od -An -c -N16 "$WORK/game/data/high.dat")"
press "$win" Return
sleep 1.5
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
echo "PASS [$E2E_NAME]"
