#!/usr/bin/env bash
# A few seconds of real play: ENTER on the title card, the ready state with
# the intro, ENTER to start, then steering. The screenshots must show the
# ocean and the display, the picture must move, and the game reports how
# many frames a second it drew.
source "$(dirname "$0")/lib.sh" "$@"

install_game
start_xvfb
export WOBBIN_FRAME_STATS=1
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
for _ in $(seq 60); do
    [ "$(grey_pixels "$(screenshot title)")" -ge 200 ] && break
    sleep 0.5
done
press "$win" Return
sleep 1.5

ready=$(screenshot ready)
[ "$(water_pixels "$ready")" -ge 150000 ] || fail "the ready state shows no ocean"
# The display's white text (score, life, progress) and the start prompt.
[ "$(bright_pixels "$ready" 230)" -ge 1500 ] || fail "no display or prompt in the ready state"

press "$win" Return
for step in Left Right Up Right Left Down; do
    xdotool keydown "$step"
    sleep 0.9
    xdotool keyup "$step"
done
first=$(screenshot play-1)
sleep 0.7
second=$(screenshot play-2)
[ "$(water_pixels "$first")" -ge 150000 ] || fail "no ocean during play"
changed=$(compare -metric AE "$first" "$second" null: 2>&1 || true)
[ "${changed%% *}" -ge 5000 ] || fail "the picture did not move during play ($changed pixels changed)"

# ESC pauses, a second ESC leaves the game.
press "$win" Escape
sleep 0.5
screenshot paused >/dev/null
press "$win" Escape
wait_exit 20 || fail "the game did not end after ESC, ESC"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
stats=$(grep "frames per second" "$WORK/stdout") || fail "no frame count printed"
fps=$(echo "$stats" | awk '{ print $(NF-3) }')
echo "play: $stats"
[ "$fps" -ge 60 ] || fail "only $fps frames a second"
echo "PASS [$E2E_NAME]"
