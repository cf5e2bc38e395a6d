#!/usr/bin/env bash
# Scores that follow the player: a game that kept its table beside its data
# file, whose folder was then made read-only, started by an unprivileged
# player, shows that table, saves it in $XDG_DATA_HOME/wobbin and leaves the
# old file as it was. Started again, it reads the player's file, never the
# old one.
source "$(dirname "$0")/lib.sh" "$@"

install_game
# place 1: the name and the score; difficulty Hard! (a setting read too)
put_table_top() {
    local f="$WORK/game/data/high.dat" name=$1 score=$2
    printf '%s\0' "$name" | dd of="$f" bs=1 seek=0 conv=notrunc status=none
    printf "$(le32 "$score")" | dd of="$f" bs=1 seek=16 conv=notrunc status=none
    printf "$(le32 4)" | dd of="$f" bs=1 seek=404 conv=notrunc status=none
}
write_high_dat 1 0
put_table_top zed 4242
chmod -R a-w "$WORK/game"
new_home "$WORK/home"
player_can_write "$WORK/game/data" && fail "the player can write the data folder, so the test proves nothing"
cp "$WORK/game/data/high.dat" "$WORK/old.dat"
PLAYER_ENV=(XDG_DATA_HOME="$WORK/home/data" XDG_CONFIG_HOME="$WORK/home/config")
scores="$WORK/home/data/wobbin/high.dat"

# Shows the high-score table from the menu, keeps a shot of it and quits.
show_table_and_quit() {
    local win
    win=$(wait_window 30 '^Wobbin$') || fail "$1: no game window; stderr: $(cat "$WORK/stderr")"
    wait_bright 30 800 200 || fail "$1: the title card never showed"
    sleep 2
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

start_xvfb
start_as_player "$WORK/game/wobbin" "$WORK/home"
show_table_and_quit table
# Place 1, in yellow, has the old table's name after "1:".
[ "$(yellow_pixels "$(region "$TABLE" 200x35+85+100)")" -ge 60 ] || fail "the old table is not shown"
[ -f "$scores" ] || fail "no high.dat in \$XDG_DATA_HOME/wobbin"
[ "$(stat -c %s "$scores")" -eq 439 ] || fail "the player's high.dat is $(stat -c %s "$scores") bytes"
[ "$(od -An -c -N4 "$scores" | tr -d ' ')" = 'zed\0' ] || fail "the player's high.dat does not hold the old table"
[ "$(od -An -tu4 -j16 -N4 "$scores" | tr -d ' ')" = 4242 ] || fail "the score was not carried over"
[ "$(od -An -tu4 -j404 -N4 "$scores" | tr -d ' ')" = 4 ] || fail "the difficulty was not carried over"
cmp -s "$WORK/old.dat" "$WORK/game/data/high.dat" || fail "the old high.dat changed"
[ ! -e "$WORK/game/data/high.dat.damaged" ] || fail "a damaged copy was made of a good file"
grep -v '^wobbin: no sound device' "$WORK/stderr" | grep . && fail "the game said more than the sound line"

# The old file changes behind the game's back; the player's own is read now.
chmod u+w "$WORK/game/data" "$WORK/game/data/high.dat"
put_table_top old 99
chmod a-w "$WORK/game/data" "$WORK/game/data/high.dat"
cp "$WORK/game/data/high.dat" "$WORK/old.dat"
start_as_player "$WORK/game/wobbin" "$WORK/home"
show_table_and_quit table-again
[ "$(od -An -c -N4 "$scores" | tr -d ' ')" = 'zed\0' ] || fail "the old file was read again"
cmp -s "$WORK/old.dat" "$WORK/game/data/high.dat" || fail "the old high.dat changed"
chmod -R u+w "$WORK/game"
echo "PASS [$E2E_NAME]"
