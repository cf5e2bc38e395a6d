#!/usr/bin/env bash
# Alt+Enter in the menu gives full screen and again the window, its ENTER
# choosing nothing; in a game it switches without pausing or stopping play.
# The choice is kept on the way out, as the options keep it.
source "$(dirname "$0")/lib.sh" "$@"

geometry() { xdotool getwindowgeometry "$1" | awk '/Geometry/ { print $2 }'; }

# Lit pixels on the screen beside the 800x600 window's place (the screen is
# 1024x768): the full screen's picture covers them, a window leaves them black.
beside_window() { bright_pixels "$(region "$(screenshot "$1")" 200x768+824+0)" 20; }

alt_enter() {
    xdotool mousemove --window "$1" 400 300 2>/dev/null
    xdotool windowfocus "$1" 2>/dev/null
    xdotool key --delay 60 alt+Return
    sleep 1.5
}

# "Play" highlighted on the main menu of a picture in its own coordinates.
on_menu() {
    [ "$(yellow_pixels "$(region "$1" 200x30+200+366)")" -ge 80 ]
}

install_game
write_high_dat 1 0  # windowed, sound off
start_xvfb 1024x768
start_game --scale 1
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
leave_title_card "$win"
[ "$(geometry "$win")" = 800x600 ] || fail "the window is $(geometry "$win"), not 800x600"
[ "$(beside_window menu-window-first)" -eq 0 ] || fail "the window is not alone on the screen"

alt_enter "$win"
[ "$(beside_window menu-fullscreen)" -ge 100000 ] || fail "Alt+Enter did not give the full screen"
full=$(picture_shot menu-fullscreen)
[ "$(water_pixels "$full")" -ge 150000 ] || fail "the full screen shows no ocean"
on_menu "$full" || fail "not on the menu with \"Play\" highlighted in full screen"

alt_enter "$win"
[ "$(beside_window menu-window)" -eq 0 ] || fail "Alt+Enter again did not give the window"
[ "$(geometry "$win")" = 800x600 ] || fail "Alt+Enter again gave a window of $(geometry "$win")"
on_menu "$(window_shot "$win" menu-window)" || fail "the ENTER of Alt+Enter did something on the menu"

press "$win" Return  # "Play"
sleep 1.5
press "$win" Return  # start
hold Right 1
alt_enter "$win"
[ "$(beside_window play-fullscreen)" -ge 100000 ] || fail "Alt+Enter in a game did not give the full screen"
xdotool keydown Left
first=$(picture_shot play-fullscreen-1)
sleep 0.7
second=$(picture_shot play-fullscreen-2)
xdotool keyup Left
# A pause would hold the picture still.
changed=$(compare -metric AE "$first" "$second" null: 2>&1 || true)
[ "${changed%% *}" -ge 5000 ] || fail "play stopped after Alt+Enter ($changed pixels changed)"

leave_game "$win"
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
saved=$(od -An -tu4 -j435 -N4 "$WORK/game/data/high.dat" | tr -d ' ')
[ "$saved" = 0 ] || fail "high.dat says windowed=$saved after leaving in full screen"
echo "PASS [$E2E_NAME]"
