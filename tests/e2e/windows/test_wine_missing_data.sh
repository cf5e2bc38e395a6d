#!/usr/bin/env bash
# Without data\wobbin.dat the Windows program says so in a message box (and
# on standard error), naming the places it looked, and ends with exit code 1
# once the box is dismissed.
source "$(dirname "$0")/wine.sh" "$@"

install_game
rm "$WORK/game/data/wobbin.dat"
write_high_dat 1 1
start_xvfb
start_game
# The box is a short, wide window: the game's own 800x600 window goes away
# for it (hidden, or a sliver off the screen).
box=""
started=$(date +%s%N)
for _ in $(seq 600); do
    for w in $(xdotool search --onlyvisible --name '^Wobbin$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -ge 200 ] && [ "$HEIGHT" -lt 300 ] && box=$w
    done
    [ -n "$box" ] && break
    # A game that ends without a box is told at once, with what it left.
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
        screenshot ended-without-box >/dev/null
        wait_exit 1
        fail "the game ended without a message box: exit code $GAME_STATUS after" \
            "$((($(date +%s%N) - started) / 1000000)) ms; stdout: $(cat "$WORK/stdout"); stderr: $(cat "$WORK/stderr")"
    fi
    sleep 0.1
done
[ -n "$box" ] || fail "no message box"
echo "the box showed after $((($(date +%s%N) - started) / 1000000)) ms"
# Without a window manager Wine draws a window once the pointer moves over it.
sleep 1
xdotool mousemove --window "$box" 10 10
sleep 0.5
xdotool mousemove --window "$box" 50 50
sleep 1
shot=$(screenshot message)
[ "$(bright_pixels "$shot" 200)" -ge 2000 ] || fail "the message box shows nothing"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the message was dismissed"
# Dismiss it with its button, at the middle of its foot, as a player would.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 22)) click 1
wait_exit 20 || fail "the game did not end after the message"
[ "$GAME_STATUS" -eq 1 ] || fail "exit code $GAME_STATUS, want 1"
grep -v '^ALSA lib' "$WORK/stderr" >"$WORK/said"
grep -q "Some error occured...the data file data/wobbin.dat is missing" "$WORK/said" ||
    fail "unexpected message: $(cat "$WORK/said")"
# It names the places looked at, as Windows names them: the working folder and the program's own.
grep -qi 'elsewhere\\data\\wobbin.dat' "$WORK/said" || fail "the working folder is not named: $(cat "$WORK/said")"
grep -qi 'game\\data\\wobbin.dat' "$WORK/said" || fail "the program's folder is not named: $(cat "$WORK/said")"
echo "PASS [$E2E_NAME]"
