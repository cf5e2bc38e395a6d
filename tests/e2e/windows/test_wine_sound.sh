#!/usr/bin/env bash
# The Windows program's sound under Wine: DirectSound through Wine's ALSA
# output into a capture file (ALSA's default device made a file plugin).
# With "music & sfx" the music under the menu is heard in the capture; with
# sound off the capture is silent. Wine's null device does not keep real
# time, so only whether there is sound is checked, not its timing.
source "$(dirname "$0")/wine.sh" "$@"

install_game
mkdir -p "$WORK/home"
capture="$WORK/capture.raw"
printf 'pcm.!default { type file slave.pcm "null" file "%s" format "raw" }\n' "$capture" >"$WORK/home/.asoundrc"
start_xvfb

# The share of the capture's bytes that are not zero, in thousandths
# (silence is all zero bytes in Wine's signed or floating-point samples).
loud_share() {
    [ -s "$capture" ] || { echo 0; return; }
    od -An -v -tu1 -w1 "$capture" | awk '{ n++; if ($1 != 0) l++ } END { print int(l * 1000 / n) }'
}

run_game() {
    local mode=$1
    rm -f "$capture"
    write_high_dat 1 "$mode"
    HOME="$WORK/home" start_game
    local win
    win=$(wait_window 60 '^Wobbin$') || fail "mode $mode: no game window"
    xdotool mousemove --window "$win" 400 300
    wait_bright 30 800 200 || fail "mode $mode: the title card never showed"
    leave_title_card "$win"
    sleep 3  # the music under the menu
    quit_game "$win" || fail "mode $mode: the game did not end"
    [ "$GAME_STATUS" -eq 0 ] || fail "mode $mode: exit code $GAME_STATUS"
    echo "mode $mode: $(stat -c %s "$capture" 2>/dev/null || echo 0) bytes captured, $(loud_share) per mille not zero"
}

run_game 1
[ "$(loud_share)" -ge 100 ] || fail "with music & sfx the capture is silent"
run_game 0
[ "$(loud_share)" -eq 0 ] || fail "with sound off the capture is not silent"
echo "PASS [$E2E_NAME]"
