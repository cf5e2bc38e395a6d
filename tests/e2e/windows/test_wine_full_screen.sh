#!/usr/bin/env bash
# Full screen on Windows: DirectDraw's accelerated driver at the desktop's own
# resolution, the picture filling a 1024x768 desktop at 4:3. Wine gives a full
# screen only inside its own virtual desktop (on bare Xvfb it cannot set the
# mode), so the game runs in one, on a larger X screen. ESC, ESC quits.
source "$(dirname "$0")/wine.sh" "$@"

install_game
write_high_dat 0 0  # full screen, sound off
start_xvfb 1280x1024
mkdir -p "$WORK/elsewhere"
(cd "$WORK/elsewhere" && exec "$WINE_RUN" explorer /desktop=wobbin,1024x768 \
    "$(WINEDEBUG=-all timeout 60 winepath -w "$WORK/game/wobbin.exe" 2>/dev/null)") >"$WORK/stdout" 2>"$WORK/stderr" &
GAME_PID=$!
desk=$(wait_window 60 'Wine desktop') || fail "no Wine desktop"
eval "$(xdotool getwindowgeometry --shell "$desk")"
[ "${WIDTH}x$HEIGHT" = 1024x768 ] || fail "the desktop is ${WIDTH}x$HEIGHT"
xdotool mousemove --window "$desk" 500 400
sleep 0.5
xdotool mousemove --window "$desk" 510 410
wait_bright 30 800 200 || fail "the title card never showed"
press "$desk" Return
sleep 2
menu=$(window_shot "$desk" menu)
# The picture fills the desktop: water from edge to edge of its middle, and
# "Play" highlighted where a 1024x768 picture has it.
[ "$(water_pixels "$(region "$menu" 540x300+242+100)")" -ge 100000 ] || fail "the menu does not fill the desktop"
[ "$(yellow_pixels "$(region "$menu" 200x40+412+470)")" -ge 100 ] || fail "\"Play\" is not where a full screen has it"
quit_game "$desk" || fail "the game did not end"
echo "PASS [$E2E_NAME]"
