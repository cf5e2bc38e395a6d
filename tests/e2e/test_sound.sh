#!/usr/bin/env bash
# The game's sound end to end: start the real game windowed under Xvfb with
# ALSA's default device captured into a raw file, leave the title card with
# ENTER, let the music play under the menu, quit with ESC, ESC. With the sound mode "music & sfx"
# the capture must hold sound; with "off" it must be silent.
# Usage: test_sound.sh <wobbin binary> <wobbin.dat>
set -u

game=$(readlink -f "${1:?usage: test_sound.sh <wobbin binary> <wobbin.dat>}")
datafile=$(readlink -f "${2:?usage: test_sound.sh <wobbin binary> <wobbin.dat>}")
for tool in Xvfb xdotool od awk timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

T=$(mktemp -d /tmp/wobbin-e2e-sound-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$T"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -p "$T/data" "$T/home"
cp "$game" "$T/wobbin"
cp "$datafile" "$T/data/wobbin.dat"
capture="$T/capture.raw"
printf 'pcm.!default { type file slave.pcm "null" file "%s" format "raw" }\n' "$capture" >"$T/home/.asoundrc"

# A free display number: no lock file and no socket.
display=""
for n in $(seq 91 160); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "FAIL: no free X display number"; exit 1; }
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$T/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 1 100); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 || { echo "FAIL: Xvfb did not start"; cat "$T/xvfb.log"; exit 1; }

# data/high.dat: 439 bytes, all zero but the sound mode (offset 408) and
# windowed (offset 435), little-endian int32.
write_high_dat() {
    local file="$T/data/high.dat"
    head -c 439 /dev/zero >"$file"
    printf "\\x$(printf %02x "$1")\\x00\\x00\\x00" | dd of="$file" bs=1 seek=408 conv=notrunc status=none
    printf '\x01\x00\x00\x00' | dd of="$file" bs=1 seek=435 conv=notrunc status=none
}

# The largest distance from silence (unsigned 16-bit, centre 32768) in the capture.
capture_peak() {
    od -An -v -tu2 -w2 "$capture" | awk 'BEGIN { m = 0 } { d = $1 - 32768; if (d < 0) d = -d; if (d > m) m = d } END { print m }'
}

# Runs the game once in the given sound mode; sets `peak` to the capture's peak.
run_game() {
    local mode=$1
    rm -f "$capture"
    write_high_dat "$mode"
    (cd "$T" && HOME="$T/home" exec timeout 60 ./wobbin >"$T/game.log" 2>&1) &
    game_pid=$!

    local window=""
    for _ in $(seq 1 200); do
        window=$(xdotool search --name '^Wobbin$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && [ -e "$capture" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "FAIL: mode $mode: the game's window did not appear" >&2
        cat "$T/game.log" >&2
        return 1
    fi
    sleep 1.5  # the title card is drawn once the data and sound are loaded
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --delay 150 Return
    # The music plays on under the main menu; ESC points at "Quit", a
    # second ESC quits.
    sleep 2.5
    xdotool keydown Escape; sleep 0.15; xdotool keyup Escape
    sleep 0.5
    xdotool keydown Escape; sleep 0.15; xdotool keyup Escape

    local status=""
    for _ in $(seq 1 150); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            status=$?
            break
        fi
        sleep 0.1
    done
    if [ -z "$status" ]; then
        echo "FAIL: mode $mode: the game did not end after ESC" >&2
        return 1
    fi
    game_pid=""
    if [ "$status" -ne 0 ]; then
        echo "FAIL: mode $mode: the game ended with exit code $status" >&2
        cat "$T/game.log" >&2
        return 1
    fi
    if [ ! -s "$capture" ]; then
        echo "FAIL: mode $mode: nothing was captured from the sound driver" >&2
        return 1
    fi
    peak=$(capture_peak)
    echo "mode $mode: $(stat -c %s "$capture") bytes captured, peak $peak"
}

failed=0
peak=""
run_game 1 || exit 1
if [ "$peak" -lt 1000 ]; then
    echo "FAIL: with music & sfx the capture is silent (peak $peak)"
    failed=1
fi
run_game 0 || exit 1
if [ "$peak" -ne 0 ]; then
    echo "FAIL: with sound off the capture is not silent (peak $peak)"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
