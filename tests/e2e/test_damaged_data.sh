#!/usr/bin/env bash
# A damaged data file never crashes the game: cut short or with a wrong magic
# number, it ends with one message naming the file and the problem (in the
# message window and on stderr) and exit code 1; damage only in pixels and
# sound samples starts the game normally.
source "$(dirname "$0")/lib.sh" "$@"

install_game
write_high_dat 1 1
start_xvfb
dat="$WORK/game/data/wobbin.dat"
size=$(stat -c %s "$WOBBIN_DAT")

# expect_message <case> <problem text>
expect_message() {
    local msg pid text
    start_game
    msg=$(wait_window 30 '^xmessage$') || fail "$1: no message window; stderr: $(cat "$WORK/stderr")"
    pid=$(pgrep -P "$GAME_PID" -x xmessage) || fail "$1: no xmessage process of the game"
    text=$(tr '\0' ' ' <"/proc/$pid/cmdline")
    screenshot "$1" >/dev/null
    echo "$1: $text"
    [[ "$text" == *"Some error occured..."*"$dat"*"$2"* ]] || fail "$1: unexpected message: $text"
    eval "$(xdotool getwindowgeometry --shell "$msg")"
    xdotool mousemove --window "$msg" 20 $((HEIGHT - 12)) click 1
    wait_exit 20 || fail "$1: the game did not end after the message"
    [ "$GAME_STATUS" -eq 1 ] || fail "$1: exit code $GAME_STATUS, want 1"
    grep -qxF "wobbin: Some error occured...the data file $dat" "$WORK/stderr" &&
        grep -x "cannot be used: .*" "$WORK/stderr" | grep -qF "$2" ||
        fail "$1: stderr says $(cat "$WORK/stderr")"
}

head -c $((size / 2)) "$WOBBIN_DAT" >"$dat"
expect_message half "runs past the end of the file"
head -c 100 "$WOBBIN_DAT" >"$dat"
expect_message first-100-bytes "object 0 runs past the end of the file"
cp "$WOBBIN_DAT" "$dat"
printf 'XXXX' | dd of="$dat" conv=notrunc status=none
expect_message wrong-magic "wrong magic number"

# Random bytes over the bubble's pixels and the middle of the music.
cp "$WOBBIN_DAT" "$dat"
bubble=$(grep -obUa 'BUBBLEBMP ' "$dat" | head -n1 | cut -d: -f1)
music=$(grep -obUa 'SOUND_SLOT_19DATA' "$dat" | head -n1 | cut -d: -f1)
[ -n "$bubble" ] && [ -n "$music" ] || fail "cannot find the bubble and the music in the data file"
# Past the name, type and two sizes, and the picture's own 6-byte header.
head -c 2000 /dev/urandom | dd of="$dat" bs=1 seek=$((bubble + 10 + 8 + 6 + 3000)) conv=notrunc status=none
head -c 5000 /dev/urandom | dd of="$dat" bs=1 seek=$((music + 17 + 8 + 100000)) conv=notrunc status=none
cmp -s "$dat" "$WOBBIN_DAT" && fail "the data file was not changed"
start_game
win=$(wait_window 30 '^Wobbin$') || fail "pixels and samples: no game window; stderr: $(cat "$WORK/stderr")"
wait_bright 30 800 200 || fail "pixels and samples: no title card"
screenshot pixels-and-samples >/dev/null
leave_title_card "$win"
quit_game "$win" || fail "pixels and samples: the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "pixels and samples: exit code $GAME_STATUS"
echo "PASS [$E2E_NAME]"
