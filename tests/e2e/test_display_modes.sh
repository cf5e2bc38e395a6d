#!/usr/bin/env bash
# The game starts windowed and full screen, as high.dat says, and keeps the
# setting when it saves on the way out.
source "$(dirname "$0")/lib.sh" "$@"

install_game
start_xvfb
for windowed in 1 0; do
    write_high_dat "$windowed" 1
    start_game
    win=$(wait_window 30 '^Wobbin$') || fail "no game window (windowed=$windowed)"
    wait_bright 30 800 200 || fail "no title card (windowed=$windowed)"
    screenshot "windowed-$windowed" >/dev/null
    if [ "$windowed" = 1 ]; then
        geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ { print $2 }')
        [ "$geometry" = "800x600" ] || fail "window is $geometry, not 800x600"
    fi
    sleep 1
    press "$win" Return
    sleep 1
    quit_game "$win" || fail "no exit (windowed=$windowed)"
    [ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS (windowed=$windowed)"
    saved=$(od -An -tu4 -j435 -N4 "$WORK/game/data/high.dat" | tr -d ' ')
    [ "$saved" = "$windowed" ] || fail "high.dat says windowed=$saved"
done
echo "PASS [$E2E_NAME]"
