#!/usr/bin/env bash
# The scores under Wine. A high.dat cut short is kept as high.dat.damaged
# before the first save replaces it, said in one line on standard error. A
# game whose folder the player may not write (unpacked by another user, made
# read-only), started by an unprivileged player in a Wine prefix of their
# own, shows the table kept beside its data file and saves it in
# %APPDATA%\Wobbin, leaving the old file as it was.
source "$(dirname "$0")/wine.sh" "$@"

# Plays a start: the title card, the menu, the high-score table (a shot of
# it in TABLE), then ESC, ESC. play_once <name>
play_once() {
    local win
    win=$(wait_window 90 '^Wobbin$') || fail "$1: no game window; stderr: $(cat "$WORK/stderr")"
    xdotool mousemove --window "$win" 400 300
    wait_bright 30 800 200 || fail "$1: the title card never showed"
    leave_title_card "$win"
    menu_to "$win" 2 || fail "$1: \"HiScores\" could not be chosen"
    press "$win" Return
    sleep 1.5
    TABLE=$(window_shot "$win" "$1")
    press "$win" Return
    # ESC on "Quit" quits.
    menu_to "$win" 4 || fail "$1: \"Quit\" could not be chosen"
    press "$win" Escape
    wait_exit 30 || fail "$1: the game did not end"
    [ "$GAME_STATUS" -eq 0 ] || fail "$1: exit code $GAME_STATUS; stderr: $(cat "$WORK/stderr")"
}

install_game
high="$WORK/game/data/high.dat"
write_high_dat 1 0
printf 'zed\0' | dd of="$high" bs=1 conv=notrunc status=none
truncate -s 400 "$high"
cp "$high" "$WORK/cut.dat"
start_xvfb
start_game --windowed  # the cut file has no room for the display mode
play_once damaged-table
[ "$(stat -c %s "$high")" -eq 439 ] || fail "high.dat is $(stat -c %s "$high") bytes after the save"
cmp -s "$WORK/cut.dat" "$high.damaged" || fail "the cut file was not kept as high.dat.damaged"
said=$(grep -v '^ALSA lib\|^wobbin: no sound device' "$WORK/stderr")
grep -q '^wobbin: .*\\game\\data\\high.dat holds 400 bytes, not 439: kept as .*\\game\\data\\high.dat.damaged before it is replaced'$'\r''$' <<<"$said" ||
    fail "the damaged file was not said so: $said"
[ "$(grep -c . <<<"$said")" -eq 1 ] || fail "more than one line on stderr: $said"

# The unprivileged player, with a prefix of their own (Wine refuses another
# user's), and the game's folder read-only.
home="$WORK/home"
new_home "$home"
prefix="$home/.wine"
player_wineserver() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin HOME="$home" \
        WINEPREFIX="$prefix" WINEDEBUG=-all timeout 20 wineserver "$@" 2>/dev/null
}
trap 'player_wineserver -k; wine_cleanup' EXIT
rm -f "$high.damaged"
write_high_dat 1 0
printf 'zed\0' | dd of="$high" bs=1 conv=notrunc status=none
printf "$(le32 4242)" | dd of="$high" bs=1 seek=16 conv=notrunc status=none
chmod -R a-w "$WORK/game"
player_can_write "$WORK/game/data" && fail "the player can write the data folder, so the test proves nothing"
cp "$high" "$WORK/old.dat"
PLAYER_ENV=(WINEPREFIX="$prefix" WOBBIN_WINE_TIMEOUT=180)
start_as_player "$WINE_RUN" "$home" "$WORK/game/wobbin.exe"
play_once player-table
[ "$(yellow_pixels "$(region "$TABLE" 200x35+85+100)")" -ge 60 ] || fail "the table beside the data is not shown"
scores="$prefix/drive_c/users/nobody/AppData/Roaming/Wobbin/high.dat"
[ -f "$scores" ] || fail "no high.dat in %APPDATA%\\Wobbin: $(find "$prefix/drive_c/users/nobody" -name 'high.dat*')"
[ "$(stat -c %s "$scores")" -eq 439 ] || fail "the player's high.dat is $(stat -c %s "$scores") bytes"
[ "$(od -An -c -N4 "$scores" | tr -d ' ')" = 'zed\0' ] || fail "the player's high.dat does not hold the old table"
[ "$(od -An -tu4 -j16 -N4 "$scores" | tr -d ' ')" = 4242 ] || fail "the score was not carried over"
cmp -s "$WORK/old.dat" "$high" || fail "the old high.dat changed"
chmod -R u+w "$WORK/game"
echo "PASS [$E2E_NAME]"
