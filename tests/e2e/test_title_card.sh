#!/usr/bin/env bash
# A first start with no high.dat: the title card, "press ENTER", ENTER, the
# main menu over the ocean; ESC, ESC ends the game with exit 0 and a
# 439-byte high.dat.
source "$(dirname "$0")/lib.sh" "$@"

install_game
start_xvfb
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
# "press ENTER" in grey comes once everything is loaded.
for _ in $(seq 60); do
    shot=$(screenshot title-card)
    grey=$(grey_pixels "$shot")
    [ "$grey" -ge 200 ] && break
    sleep 0.5
done
[ "$grey" -ge 200 ] || fail "\"press ENTER\" never showed"
white=$(bright_pixels "$shot" 200)
[ "$white" -ge 800 ] && [ "$white" -le 20000 ] || fail "title card has $white white pixels"
read -r bw bh _ <<<"$(bright_box "$shot")"
[ "$bw" -ge 300 ] && [ "$bw" -le 800 ] && [ "$bh" -ge 20 ] && [ "$bh" -le 80 ] ||
    fail "title text spans ${bw}x${bh} pixels"

press "$win" Return
sleep 1.5
# Full screen at the desktop's resolution: the picture fills the screen.
menu=$(picture_shot menu)
[ "$(water_pixels "$menu")" -ge 150000 ] || fail "no ocean behind the menu"
# "Play" highlighted in yellow, the other four items in white.
[ "$(yellow_pixels "$(region "$menu" 200x30+200+366)")" -ge 80 ] || fail "no highlighted \"Play\""
[ "$(bright_pixels "$(region "$menu" 300x150+150+396)" 230)" -ge 400 ] || fail "no menu items"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before ESC"
quit_game "$win" || fail "the game did not end after ESC, ESC"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
[ "$(stat -c %s "$WORK/game/data/high.dat")" -eq 439 ] || fail "high.dat is not 439 bytes"
echo "PASS [$E2E_NAME]"
