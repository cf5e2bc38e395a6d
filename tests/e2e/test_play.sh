#!/usr/bin/env bash
# A few seconds of real play from the menu: "Play", the ready state with the
# intro, one ESC back to the menu and "Play" again, ENTER to start, steering, a pause ("pAuSeD") and back to play, then
# ESC, ESC to the menu. The screenshots must show the ocean and the display,
# the picture must move, and the game reports how many frames a second it drew.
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
leave_title_card "$win"
press "$win" Return  # "Play"
sleep 1.5

ready=$(screenshot ready)
[ "$(water_pixels "$ready")" -ge 150000 ] || fail "the ready state shows no ocean"
# The display's white text (score, life, progress) and the start prompt.
[ "$(bright_pixels "$ready" 230)" -ge 1500 ] || fail "no display or prompt in the ready state"

# One ESC in the ready state goes straight back to the menu: no pause screen
# waits for a second one.
press "$win" Escape
sleep 1.5
menu=$(picture_shot ready-esc-menu)
[ "$(yellow_pixels "$(region "$menu" 200x30+200+366)")" -ge 80 ] ||
    fail "one ESC in the ready state did not go back to the menu with \"Play\" highlighted"
press "$win" Return  # "Play" again
sleep 1.5

press "$win" Return
for step in Left Right Up Right Left Down; do
    hold "$step" 0.9
done
first=$(screenshot play-1)
sleep 0.7
second=$(screenshot play-2)
[ "$(water_pixels "$first")" -ge 150000 ] || fail "no ocean during play"
changed=$(compare -metric AE "$first" "$second" null: 2>&1 || true)
[ "${changed%% *}" -ge 5000 ] || fail "the picture did not move during play ($changed pixels changed)"

press "$win" Escape
sleep 0.6
paused=$(picture_shot paused)
# "pAuSeD" in yellow or white, blinking, over the still frame.
[ "$(yellow_pixels "$(region "$paused" 300x60+250+246)")" -ge 200 ] ||
    [ "$(bright_pixels "$(region "$paused" 300x60+250+246)" 240)" -ge 200 ] || fail "no \"pAuSeD\" on the pause screen"
still=$(picture_shot paused-still)
changed=$(compare -metric AE "$(region "$paused" 800x200+0+400)" "$(region "$still" 800x200+0+400)" null: 2>&1 || true)
[ "${changed%% *}" -le 100 ] || fail "the game went on while paused"
press "$win" Return
hold Right 1.5
resumed=$(screenshot resumed)
changed=$(compare -metric AE "$still" "$resumed" null: 2>&1 || true)
[ "${changed%% *}" -ge 5000 ] || fail "play did not resume after ENTER"

leave_game "$win"
menu=$(picture_shot menu)
[ "$(yellow_pixels "$(region "$menu" 200x30+200+366)")" -ge 80 ] || fail "not back on the menu with \"Play\" highlighted"
quit_game "$win" || fail "the game did not end after ESC, ESC on the menu"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
stats=$(grep "frames per second" "$WORK/stdout" | grep -v '^menu:') || fail "no frame count printed"
stats=$(tail -n1 <<<"$stats")  # the game played; the first line is the ready state left at once
fps=$(echo "$stats" | sed -E "s/.*: ([0-9]+) frames per second.*/\1/")
echo "play: $stats"
[ "$fps" -ge 60 ] || fail "only $fps frames a second"
echo "PASS [$E2E_NAME]"
