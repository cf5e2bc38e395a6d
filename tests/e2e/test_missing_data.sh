#!/usr/bin/env bash
# Without data/wobbin.dat the game shows one message naming the file, the
# problem and every place it looked, and ends with exit code 1 once it is
# dismissed.
source "$(dirname "$0")/lib.sh" "$@"

install_game
rm "$WORK/game/data/wobbin.dat"
write_high_dat 1 1
start_xvfb
start_game
msg=$(wait_window 30 '^xmessage$') || fail "no message window"
pid=$(pgrep -n -x xmessage) || fail "no xmessage process"
text=$(tr '\0' ' ' <"/proc/$pid/cmdline")
screenshot message >/dev/null
echo "message: $text"
case "$text" in
    *"Some error occured..."*"data/wobbin.dat"*"missing"*) ;;
    *) fail "unexpected message: $text" ;;
esac
# It names the places looked at: the working folder and the program's own.
case "$text" in
    *"$WORK/elsewhere/data/wobbin.dat"*"$WORK/game/data/wobbin.dat"*) ;;
    *) fail "the message does not name every place looked at: $text" ;;
esac
# Dismiss it with its button, as a player would.
eval "$(xdotool getwindowgeometry --shell "$msg")"
xdotool mousemove --window "$msg" 20 $((HEIGHT - 12)) click 1
wait_exit 20 || fail "the game did not end after the message"
[ "$GAME_STATUS" -eq 1 ] || fail "exit code $GAME_STATUS, want 1"
echo "PASS [$E2E_NAME]"
