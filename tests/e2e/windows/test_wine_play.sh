#!/usr/bin/env bash
# The Windows program under Wine, as a player meets it: the title card, ENTER,
# the menu, a game lost against the wall, a name typed into the table and
# kept in high.dat beside the data, then ESC, ESC quitting with exit code 0.
source "$(dirname "$0")/wine.sh" "$@"

install_game
write_high_dat 1 0  # windowed, sound off
start_xvfb
rm -rf "$(appdata_folder)"
start_game
secs=$(seconds_to_window 60 '^Wobbin$') || fail "no game window"
echo "the window showed after $secs s"
win=$(wait_window 5 '^Wobbin$')
# Without a window manager the window is drawn once the pointer is over it.
xdotool mousemove --window "$win" 400 300
wait_bright 30 800 200 || { screenshot no-title-card >/dev/null; fail "the title card never showed"; }
card=$(window_shot "$win" title-card)
[ "$(grey_pixels "$(region "$card" 200x40+300+560)")" -ge 100 ] || fail "no \"press ENTER\" on the title card"

leave_title_card "$win"
menu=$(window_shot "$win" menu)
[ "$(water_pixels "$menu")" -ge 100000 ] || fail "the menu shows no water"
[ "$(yellow_pixels "$(region "$menu" 200x40+300+365)")" -ge 100 ] || fail "\"Play\" is not highlighted"

press "$win" Return  # "Play"
sleep 1.5
press "$win" Return  # start
lose_against_wall "$win"
press "$win" Return
sleep 1.5
window_shot "$win" name-entry >/dev/null
for c in z e d; do
    press "$win" "$c"
    sleep 0.25
done
press "$win" Return
sleep 2
table=$(window_shot "$win" table)
[ "$(yellow_pixels "$(region "$table" 200x35+85+100)")" -ge 60 ] || fail "no name in place 1 of the table"
# The unpacked folder is writable: high.dat stays beside the data, in the
# same 439 bytes as on Linux, and nothing goes to %APPDATA%.
[ "$(od -An -c -N4 "$WORK/game/data/high.dat" | tr -d ' ')" = 'zed\0' ] || fail "high.dat does not hold the name"
[ "$(stat -c %s "$WORK/game/data/high.dat")" -eq 439 ] || fail "high.dat is not 439 bytes"
[ ! -e "$(appdata_folder)/high.dat" ] || fail "high.dat went to %APPDATA% as well"
press "$win" Return
sleep 1.5
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
echo "PASS [$E2E_NAME]"
