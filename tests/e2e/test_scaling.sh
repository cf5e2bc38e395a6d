#!/usr/bin/env bash
# Today's desktops: on 2560x1440 the window is 2x by default and crisp;
# --scale 1 gives 800x600 and is remembered, a scale too large is lowered
# with one line, a scale out of range is refused; full screen on 1920x1080
# fills the height at 4:3 between black bars. The CPU share in the menu and
# in play and the ticks per second are printed, with generous bounds.
source "$(dirname "$0")/lib.sh" "$@"

# Menu and play: prints the CPU shares and checks them loosely; leaves the
# game on the menu. measure <label>
measure() {
    local win=$1 label=$2 menu play
    menu=$(cpu_share "$GAME_PID" 4)
    press "$win" Return  # "Play"
    sleep 1.5
    press "$win" Return  # start
    xdotool keydown Right
    play=$(cpu_share "$GAME_PID" 4)
    xdotool keyup Right
    echo "$label: menu ${menu}% of a core, play ${play}%"
    [ "$menu" -le 90 ] && [ "$play" -le 90 ] || fail "$label: the game spins a core (menu $menu%, play $play%)"
    leave_game "$win"
}

geometry() { xdotool getwindowgeometry "$1" | awk '/Geometry/ { print $2 }'; }

# Prints the frame stats of the run that just ended and checks its ticks.
check_ticks() {
    local stats tps
    stats=$(grep "ticks per second" "$WORK/stdout" | grep -v '^menu:') || fail "$1: no frame stats"
    echo "$1: $stats"
    tps=$(echo "$stats" | sed -E 's/.* ([0-9]+) ticks per second/\1/')
    [ "$tps" -ge 300 ] || fail "only $tps ticks a second in the $1"
}

# A start with the given options gives a window of the given size; then a
# clean quit. window_size <size> <what> [options]
window_size() {
    local size=$1 what=$2 win
    shift 2
    start_game "$@"
    win=$(wait_window 30 '^Wobbin$') || fail "no window $what"
    wait_bright 30 800 200 || fail "no title card $what"
    [ "$(geometry "$win")" = "$size" ] || fail "$what the window is $(geometry "$win"), not $size"
    leave_title_card "$win"
    quit_game "$win" || fail "no exit $what"
}

install_game
export WOBBIN_FRAME_STATS=1
start_xvfb 2560x1440
write_high_dat 1 1
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "no title card"
[ "$(geometry "$win")" = 1600x1200 ] || fail "the window is $(geometry "$win"), not 1600x1200"
leave_title_card "$win"
sleep 1
shot=$(window_shot "$win" menu-2x)
# Crisp: every game pixel is a square of 2x2 equal pixels.
convert "$shot" -sample 50% -sample 200% "$WORK/resampled.png"
changed=$(compare -metric AE "$shot" "$WORK/resampled.png" null: 2>&1 || true)
[ "${changed%% *}" -eq 0 ] || fail "the 2x picture is not made of 2x2 squares ($changed pixels differ)"
[ "$(yellow_pixels "$(region "$shot" 400x60+400+732)")" -ge 300 ] || fail "no highlighted \"Play\" at 2x"
measure "$win" "2x window"
quit_game "$win" || fail "no exit from the 2x window"
check_ticks "2x window"

window_size 800x600 "with --scale 1" --scale 1
grep -qx 'scale = 1' "$XDG_CONFIG_HOME/wobbin/wobbin.cfg" || fail "the scale was not remembered"
window_size 800x600 "with the remembered scale"
window_size 1600x1200 "with --scale 3 on 2560x1440" --scale 3
grep -q "does not fit" "$WORK/stderr" || fail "no word about the lowered scale: $(cat "$WORK/stderr")"
"$WORK/game/wobbin" --scale 9 >"$WORK/out" 2>&1 && fail "--scale 9 was taken"
[ $? -eq 2 ] || fail "--scale 9 did not exit 2"
grep -q "1 to 8" "$WORK/out" || fail "--scale 9 says: $(cat "$WORK/out")"
stop_xvfb

start_xvfb 1920x1080
write_high_dat 0 1
start_game
win=$(wait_window 30 '^Wobbin$') || fail "no full-screen game"
wait_bright 30 800 200 || fail "no title card in full screen"
leave_title_card "$win"
sleep 1
full=$(screenshot fullscreen-1080p)
# Black bars left and right of a 1440x1080 picture that fills the height.
for bar in 240x1080+0+0 240x1080+1680+0; do
    [ "$(bright_pixels "$(region "$full" "$bar")" 8)" -eq 0 ] || fail "the bar $bar is not black"
done
[ "$(water_pixels "$(region "$full" 1440x1080+240+0)")" -ge 400000 ] || fail "the picture does not fill the height"
for edge in 1440x4+240+0 1440x4+240+1076 4x1080+240+0 4x1080+1676+0; do
    [ "$(bright_pixels "$(region "$full" "$edge")" 20)" -ge 100 ] || fail "the picture stops short of $edge"
done
measure "$win" "1920x1080 full screen"
quit_game "$win" || fail "no exit from full screen"
check_ticks "1920x1080 full screen"
echo "PASS [$E2E_NAME]"
