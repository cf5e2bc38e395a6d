#!/usr/bin/env bash
# The Windows program answers --version and --help where its output goes,
# though it is a desktop program with no console of its own, or in a message
# box when its output goes nowhere; a mistake on the command line gets its
# message and exit code 2. The help names wobbin.exe and README.txt and ends
# its lines with CR LF; in a box it is a shorter text that fits the screen.
source "$(dirname "$0")/wine.sh" "$@"

install_game
# One display for every run: Wine's desktop process outlives a run.
start_xvfb
start_game --version
wait_exit 60 || fail "--version did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "--version: exit code $GAME_STATUS"
grep -qx $'wobbin [0-9.]*\r' "$WORK/stdout" || fail "--version said: $(cat "$WORK/stdout")"

start_game --help
wait_exit 60 || fail "--help did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "--help: exit code $GAME_STATUS"
for text in "Usage: wobbin.exe [OPTION]" "--windowed" "Keys:" "(see README.txt)" 'game\data\wobbin.dat' "high.dat"; do
    grep -qF -- "$text" "$WORK/stdout" || fail "--help does not mention $text"
done
grep -q 'wobbin(6)' "$WORK/stdout" && fail "--help points to a manual page"
# Windows' line ends, every one of them.
lf=$(grep -c $'[^\r]$\|^$' "$WORK/stdout")
[ "$lf" -eq 0 ] || fail "--help has $lf lines that do not end in CR LF"

start_game --bogus
wait_exit 60 || fail "a mistake did not end the program"
[ "$GAME_STATUS" -eq 2 ] || fail "a mistake: exit code $GAME_STATUS, want 2"
grep -q "unknown option '--bogus'" "$WORK/stderr" || fail "a mistake said: $(cat "$WORK/stderr")"
grep -q "^Try 'wobbin.exe --help' for more information."$'\r'"$" "$WORK/stderr" ||
    fail "a mistake said: $(cat "$WORK/stderr")"
# With no output at all (started from the desktop), the answer is a box.
(cd "$WORK" && exec "$WINE_RUN" "$WORK/game/wobbin.exe" --version) >&- 2>/dev/null &
GAME_PID=$!
box=""
for _ in $(seq 300); do
    box=$(xdotool search --onlyvisible --name '^Wobbin$' 2>/dev/null | head -n1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "--version showed no message box"
sleep 1
xdotool mousemove --window "$box" 10 10
sleep 0.5
xdotool mousemove --window "$box" 20 20
sleep 1
[ "$(bright_pixels "$(screenshot version-box)" 200)" -ge 1000 ] || fail "the --version box shows nothing"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 22)) click 1
wait_exit 20 || fail "--version did not end when its box was dismissed"
[ "$GAME_STATUS" -eq 0 ] || fail "--version in a box: exit code $GAME_STATUS"

# --help in a box has a shorter text, which fits the 1024x768 screen.
(cd "$WORK" && exec "$WINE_RUN" "$WORK/game/wobbin.exe" --help) >&- 2>/dev/null &
GAME_PID=$!
box=""
for _ in $(seq 300); do
    box=$(xdotool search --onlyvisible --name '^Wobbin$' 2>/dev/null | head -n1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "--help showed no message box"
sleep 1
xdotool mousemove --window "$box" 10 10
sleep 0.5
xdotool mousemove --window "$box" 20 20
sleep 1
shot=$(screenshot help-box)
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 768 ] || fail "the --help box is ${WIDTH}x${HEIGHT} at $X,$Y: it does not fit"
[ "$(bright_pixels "$shot" 200)" -ge 5000 ] || fail "the --help box shows nothing"
xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 22)) click 1
wait_exit 20 || fail "--help did not end when its box was dismissed"
[ "$GAME_STATUS" -eq 0 ] || fail "--help in a box: exit code $GAME_STATUS"
echo "PASS [$E2E_NAME]"
