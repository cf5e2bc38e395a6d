#!/usr/bin/env bash
# A game recorded with --record while steering, lost against the wall, then
# shown again with --replay to the same printed end; neither run writes
# high.dat or the config file. ESC leaves a replay; a damaged recording is refused before any
# window opens.
source "$(dirname "$0")/lib.sh" "$@"

install_game
write_high_dat 1 0  # windowed, sound off
high_before=$(md5sum <"$WORK/game/data/high.dat")
recording="$WORK/game.wbr"
start_xvfb

start_game --record "$recording" --scale 1
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
sleep 1
start_play "$win"
hold Right 1.5
hold Up 1
press "$win" Return  # pause ...
sleep 1
window_shot "$win" paused >/dev/null
press "$win" Return  # ... and on
hold Right 0.7
# Pressed against the left wall the bubble is hurt again after every grace.
xdotool keydown Left
for _ in $(seq 90); do
    grep -q '^recorded ' "$WORK/stdout" && break
    sleep 1
done
xdotool keyup Left
line=$(grep '^recorded ' "$WORK/stdout") || fail "the game was never recorded: $(cat "$WORK/stderr")"
[[ "$line" =~ ^recorded\ $recording:\ score\ ([0-9]+),\ ([0-9]+)\ ticks$ ]] || fail "recorded as: $line"
score=${BASH_REMATCH[1]} ticks=${BASH_REMATCH[2]}
[ -s "$recording" ] || fail "no recording file"
sleep 2
window_shot "$win" game-over >/dev/null
# After the recorded game, no name entry: ENTER goes on to a game of the
# same kind, which is not recorded.
press "$win" Return
sleep 2
window_shot "$win" after-recording >/dev/null
leave_game "$win"
quit_game "$win" || fail "the recording run did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "recording run: exit code $GAME_STATUS"
[ "$(grep -c '^recorded ' "$WORK/stdout")" -eq 1 ] || fail "more than one game was recorded"
[ "$(md5sum <"$WORK/game/data/high.dat")" = "$high_before" ] || fail "the recording run wrote high.dat"
[ ! -e "$XDG_CONFIG_HOME/wobbin/wobbin.cfg" ] || fail "the recording run kept its --scale"

start_game --replay "$recording"
win=$(wait_window 30 '^Wobbin$') || fail "no replay window"
sleep 4
shot=$(window_shot "$win" replay)
[ "$(water_pixels "$shot")" -ge 100000 ] || fail "the replay does not show the ocean"
wait_exit $((ticks / 330 + 30)) || fail "the replay did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "replay: exit code $GAME_STATUS: $(cat "$WORK/stderr")"
grep -qx "replayed $recording: score $score, $ticks ticks" "$WORK/stdout" ||
    fail "the replay ended otherwise: $(cat "$WORK/stdout" "$WORK/stderr")"
[ "$(md5sum <"$WORK/game/data/high.dat")" = "$high_before" ] || fail "the replay wrote high.dat"

# ESC leaves a replay at once.
start_game --replay "$recording"
win=$(wait_window 30 '^Wobbin$') || fail "no replay window the second time"
sleep 3
press "$win" Escape
wait_exit 10 || fail "ESC did not leave the replay"
[ "$GAME_STATUS" -eq 0 ] || fail "replay left with ESC: exit code $GAME_STATUS"
grep -q "^left the replay of $recording at tick " "$WORK/stdout" || fail "leaving said: $(cat "$WORK/stdout")"

# One byte changed in the middle: a message and exit code 1, no window.
middle=$(($(stat -c %s "$recording") / 2))
byte=$(od -An -tu1 -j "$middle" -N1 "$recording")
printf "\\x$(printf %02x $((255 - byte)))" | dd of="$recording" bs=1 seek="$middle" conv=notrunc status=none
start_game --replay "$recording"
wait_exit 10 || fail "a damaged recording was not refused"
[ "$GAME_STATUS" -eq 1 ] || fail "damaged recording: exit code $GAME_STATUS"
grep -qx "wobbin: $recording: damaged: its checksum does not match" "$WORK/stderr" ||
    fail "damaged recording: stderr says $(cat "$WORK/stderr")"
[ -z "$(xdotool search --name '^Wobbin$' 2>/dev/null)" ] || fail "a window opened for a damaged recording"
echo "PASS [$E2E_NAME]"
