#!/usr/bin/env bash
# Another window taking the keyboard stops a game in play on the pause
# screen, as ESC would, and ENTER goes on. In the menu it changes nothing:
# the menu goes on, and the game started after it is not paused.
source "$(dirname "$0")/lib.sh" "$@"

# Gives the keyboard to the other program's window.
focus_other() {
    xdotool mousemove --window "$other" 50 50 2>/dev/null
    xdotool windowfocus "$other" 2>/dev/null
}

install_game
write_high_dat 1 0  # windowed, sound off
start_xvfb
start_game --scale 1
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
# Another program beside the game's window, to take the keyboard.
xmessage -geometry 200x80+810+0 "another program" &
other_pid=$!
other=$(wait_window 10 '^xmessage$') || fail "no other window"
leave_title_card "$win"

focus_other
sleep 0.5
# The menu's ocean moves between two shots half a second apart (some ten
# thousand pixels). A stopped menu changes none; a stall of a busy machine
# can hide the motion from one pair, so up to three pairs are taken.
seen_changes=""
for try in 1 2 3; do
    before=$(window_shot "$win" "menu-unfocused-$try-1")
    sleep 0.5
    after=$(window_shot "$win" "menu-unfocused-$try-2")
    changed=$(compare -metric AE "$before" "$after" null: 2>&1 || true)
    seen_changes="$seen_changes ${changed%% *}"
    [ "${changed%% *}" -ge 1000 ] && break
done
[ "${changed%% *}" -ge 1000 ] || fail "the menu stopped without the keyboard (pixels changed:$seen_changes)"
pause_shown "$after" && fail "the menu paused"

press "$win" Return  # "Play", with the keyboard back
sleep 1.5
press "$win" Return  # start
hold Right 1
playing=$(window_shot "$win" playing)
pause_shown "$playing" && fail "the game started after the menu lost the keyboard is paused"

focus_other
sleep 0.6
paused=$(window_shot "$win" paused)
pause_shown "$paused" || fail "no \"pAuSeD\" after another window took the keyboard"
sleep 0.5
still=$(window_shot "$win" paused-still)
changed=$(compare -metric AE "$(region "$paused" 800x200+0+400)" "$(region "$still" 800x200+0+400)" null: 2>&1 || true)
[ "${changed%% *}" -le 100 ] || fail "the game went on while paused ($changed pixels changed)"

press "$win" Return  # the keyboard back, and on
hold Right 1.5
resumed=$(window_shot "$win" resumed)
pause_shown "$resumed" && fail "still paused after ENTER"
changed=$(compare -metric AE "$still" "$resumed" null: 2>&1 || true)
[ "${changed%% *}" -ge 5000 ] || fail "play did not resume after ENTER ($changed pixels changed)"

leave_game "$win"
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
kill "$other_pid" 2>/dev/null
echo "PASS [$E2E_NAME]"
