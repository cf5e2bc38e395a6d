#!/usr/bin/env bash
# A game played until it is lost: the Game Over screen, a name typed for the
# table, the table with the name, and the name still there after a restart.
source "$(dirname "$0")/lib.sh" "$@"

install_game
write_high_dat 1 0  # windowed, sound off
start_xvfb
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
sleep 2
start_play "$win"
lose_against_wall "$win"
over=$(window_shot "$win" game-over)
[ "$(bright_pixels "$(region "$over" 300x40+250+145)" 230)" -ge 200 ] || fail "no \"your score:\""
[ "$(bright_pixels "$(region "$over" 400x60+200+345)" 230)" -ge 300 ] || fail "no checkpoint line"

press "$win" Return
sleep 1.5
window_shot "$win" name-entry >/dev/null
for c in z e d; do
    press "$win" "$c"
    sleep 0.25
done
window_shot "$win" name-typed >/dev/null
press "$win" Return
sleep 2
table=$(window_shot "$win" table)
# Place 1, in yellow, now has a name after "1:".
[ "$(yellow_pixels "$(region "$table" 200x35+85+100)")" -ge 60 ] || fail "no name in place 1 of the table"
[ "$(od -An -c -N4 "$WORK/game/data/high.dat" | tr -d ' ')" = 'zed\0' ] || fail "high.dat does not hold the name"
press "$win" Return
sleep 1.5
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"

# Started again, the table still shows the name.
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no game window the second time"
wait_bright 30 800 200 || fail "the title card never showed the second time"
sleep 2
leave_title_card "$win"
press "$win" Down
sleep 0.3
press "$win" Down
sleep 0.3
press "$win" Return
sleep 1.5
again=$(window_shot "$win" table-after-restart)
[ "$(yellow_pixels "$(region "$again" 200x35+85+100)")" -ge 60 ] || fail "the name is gone after a restart"
press "$win" Return
sleep 1.5
quit_game "$win" || fail "the game did not end the second time"
echo "PASS [$E2E_NAME]"
