#!/usr/bin/env bash
# The game as the world table's client: a game played on the board's ticket
# is sent once its name is typed, counts, and its world rank shows at the
# foot of the high-score table; a game played while the board is down waits
# in the outbox, through quitting, and goes at the next start.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/board.sh"

KEY="$WORK/game/data/board/key"

install_game
write_high_dat 1 0  # windowed, sound off
board_up
start_xvfb
start_game --board "$BOARD_URL"
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
sleep 2
start_play "$win"
lose_against_wall "$win"
press "$win" Return
sleep 1.5
for c in z e d; do
    press "$win" "$c"
    sleep 0.25
done
press "$win" Return
sleep 3
table=$(window_shot "$win" table)
[ "$(board_runs "$KEY" | wc -l)" -eq 1 ] || fail "the board has no run of the player: $(cat "$BOARD_LOG")"
board_runs "$KEY" | grep -q '^zed -\?[0-9]* verified$' || fail "the run did not count: $(board_runs "$KEY")"
# The foot line, in yellow, under the ten places.
[ "$(yellow_pixels "$(region "$table" 500x18+150+537)")" -ge 150 ] || fail "no world rank under the table"
press "$win" Return
sleep 1.5

# The board goes down with a ticket already held: the next game waits.
board_down
press "$win" Return  # "Play"
sleep 1.5
press "$win" Return  # start
sleep 2
leave_game "$win"
ls "$WORK/game/data/board/outbox/"*.run >/dev/null 2>&1 || fail "the run is not in the outbox"
menu_to "$win" 2 || fail "the menu did not reach HiScores"
press "$win" Return
sleep 1.5
waiting=$(window_shot "$win" table-waiting)
[ "$(yellow_pixels "$(region "$waiting" 500x18+150+537)")" -ge 150 ] || fail "no word on the waiting run"
press "$win" Return
sleep 1.5
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
ls "$WORK/game/data/board/outbox/"*.run >/dev/null 2>&1 || fail "quitting lost the waiting run"

# Back up, on another port: the next start sends it.
board_up
start_game --board "$BOARD_URL"
win=$(wait_window 30 '^Wobbin$') || fail "no game window the second time"
for _ in $(seq 50); do
    [ "$(board_runs "$KEY" | wc -l)" -eq 2 ] && break
    sleep 0.2
done
board_runs "$KEY" | grep -q '^zed -\?[0-9]* verified$' || fail "the waiting run was not sent"
[ "$(board_runs "$KEY" | grep -c verified)" -eq 2 ] || fail "the runs did not both count: $(board_runs "$KEY")"
wait_bright 30 800 200 || fail "the title card never showed the second time"
leave_title_card "$win"
quit_game "$win" || fail "the game did not end the second time"
ls "$WORK/game/data/board/outbox/"*.run >/dev/null 2>&1 && fail "the sent run stayed in the outbox"
echo "PASS [$E2E_NAME]"
