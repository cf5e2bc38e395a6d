#!/usr/bin/env bash
# The front end as a player uses it: the options (difficulty, sound, detail,
# then windowed, which switches at once), the high-score table, the
# instructions, the secret chord that unlocks the Beer Challenge and a Beer
# Challenge started and left. After ESC, ESC every choice is in high.dat.
source "$(dirname "$0")/lib.sh" "$@"

int_at() { od -An -tu4 -j"$2" -N4 "$1" | tr -d ' '; }

install_game
start_xvfb
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
sleep 2
leave_title_card "$win"

# Options: Normal -> Hard!, music & sfx -> sfx, hi -> lo detail, full screen -> window.
press "$win" Down
press "$win" Return
sleep 0.5
options=$(screenshot options)
[ "$(yellow_pixels "$(region "$options" 200x50+412+360)")" -ge 200 ] || fail "no \"Options\" title"
for item in 1 2 3; do
    press "$win" Right
    sleep 0.3
    press "$win" Down
    sleep 0.3
done
screenshot options-changed >/dev/null
press "$win" Right
sleep 2
win=$(wait_window 10 '^Wobbin$') || fail "no window after the switch"
geometry=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ { print $2 }')
[ "$geometry" = "800x600" ] || fail "the window is $geometry after the switch, not 800x600"
window_shot "$win" windowed >/dev/null

# The high-score table and the instructions, each left with ENTER.
press "$win" Escape  # back to the main menu, on "Play"
sleep 0.5
press "$win" Down
sleep 0.3
press "$win" Down
sleep 0.3
press "$win" Return
sleep 1.5
table=$(window_shot "$win" high-scores)
[ "$(bright_pixels "$(region "$table" 300x50+250+10)" 230)" -ge 300 ] || fail "no \"hI sCoReS\" title"
[ "$(bright_pixels "$(region "$table" 60x450+55+95)" 230)" -ge 300 ] || fail "no places 1 to 10"
press "$win" Return
sleep 1.5
press "$win" Down
sleep 0.3
press "$win" Return
sleep 1.5
page=$(window_shot "$win" instructions)
[ "$(yellow_pixels "$(region "$page" 400x50+200+10)")" -ge 300 ] || fail "no \"Instructions\" title"
[ "$(bright_pixels "$(region "$page" 780x400+10+105)" 230)" -ge 5000 ] || fail "no instructions text"
press "$win" Escape  # does nothing here
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "ESC on the instructions ended the game"
press "$win" Return
sleep 1.5

# B, R, E and W held together unlock the Beer Challenge.
xdotool mousemove --window "$win" 400 300 keydown b keydown r keydown e keydown w
sleep 0.3
xdotool keyup b keyup r keyup e keyup w
sleep 0.5
message=$(window_shot "$win" unlocked)
[ "$(bright_pixels "$(region "$message" 500x40+150+280)" 230)" -ge 300 ] || fail "no unlock message"
press "$win" Return
sleep 1
[ "$(int_at "$WORK/game/data/high.dat" 400)" = 1 ] || fail "the unlock was not saved at once"
press "$win" Up
sleep 0.3
press "$win" Up
sleep 0.3
press "$win" Up
sleep 0.3
press "$win" Right
sleep 0.5
beer=$(window_shot "$win" beer-challenge-chosen)
press "$win" Return
sleep 2
press "$win" Return
sleep 2
window_shot "$win" beer-challenge >/dev/null
leave_game "$win"
sleep 1
menu=$(window_shot "$win" menu-again)
[ "$(yellow_pixels "$(region "$menu" 200x30+300+366)")" -ge 80 ] || fail "not back on the menu"

quit_game "$win" || fail "the game did not end after ESC, ESC"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"
f="$WORK/game/data/high.dat"
[ "$(int_at "$f" 400)" = 1 ] || fail "the Beer Challenge is not unlocked in high.dat"
[ "$(int_at "$f" 404)" = 4 ] || fail "difficulty $(int_at "$f" 404) in high.dat, not Hard!"
[ "$(int_at "$f" 408)" = 2 ] || fail "sound mode $(int_at "$f" 408) in high.dat, not sfx"
[ "$(int_at "$f" 412)" = 1 ] || fail "detail $(int_at "$f" 412) in high.dat, not lo"
[ "$(int_at "$f" 435)" = 1 ] || fail "windowed $(int_at "$f" 435) in high.dat"
echo "PASS [$E2E_NAME]"
