#!/usr/bin/env bash
# The command line: --help and --version print and exit 0 without a display;
# an unknown option or a stray argument is named on stderr with exit code 2;
# --windowed and --fullscreen choose this start's display mode and are
# remembered in high.dat.
source "$(dirname "$0")/lib.sh" "$@"

install_game
run() { env -u DISPLAY timeout 10 "$WORK/game/wobbin" "$@" >"$WORK/stdout" 2>"$WORK/stderr"; }

run --help
status=$?
[ "$status" -eq 0 ] || fail "--help: exit code $status"
[ ! -s "$WORK/stderr" ] || fail "--help wrote to stderr: $(cat "$WORK/stderr")"
for text in "Usage: wobbin [OPTION]..." --windowed --fullscreen --version "Keys:" "fire the laser" \
    "Files:" "$WORK/game/data/wobbin.dat" high.dat XDG_DATA_HOME "Exit status"; do
    grep -qF -- "$text" "$WORK/stdout" || fail "--help does not say \"$text\""
done

run --version
status=$?
[ "$status" -eq 0 ] || fail "--version: exit code $status"
grep -qxE 'wobbin [0-9]+\.[0-9]+\.[0-9]+' "$WORK/stdout" || fail "--version printed: $(cat "$WORK/stdout")"
[ "$(wc -l <"$WORK/stdout")" -eq 1 ] || fail "--version printed more than one line"

for mistake in --bogus -x level2; do
    run "$mistake"
    status=$?
    [ "$status" -eq 2 ] || fail "$mistake: exit code $status, want 2"
    [ ! -s "$WORK/stdout" ] || fail "$mistake wrote to stdout"
    grep -qF "wobbin: " "$WORK/stderr" && grep -qF -- "'$mistake'" "$WORK/stderr" &&
        grep -qF "Try 'wobbin --help'" "$WORK/stderr" || fail "$mistake: stderr says $(cat "$WORK/stderr")"
done

# Each mode against the opposite one saved in high.dat.
start_xvfb
for option in --windowed --fullscreen; do
    want=1 saved=0
    [ "$option" = --fullscreen ] && want=0 saved=1
    write_high_dat "$saved" 1
    start_game "$option"
    win=$(wait_window 30 '^Wobbin$') || fail "$option: no game window"
    wait_bright 30 800 200 || fail "$option: no title card"
    shot=$(screenshot "${option#--}")
    # The 800x600 window sits at the top left of the 1024x768 screen; full
    # screen centres the game on it.
    read -r bw _ bx _ <<<"$(bright_box "$shot")"
    centre=$((bx + bw / 2)) want_centre=400
    [ "$option" = --fullscreen ] && want_centre=512
    [ "$centre" -ge $((want_centre - 20)) ] && [ "$centre" -le $((want_centre + 20)) ] ||
        fail "$option: the title card is centred at x=$centre, not $want_centre"
    leave_title_card "$win"
    quit_game "$win" || fail "$option: the game did not end"
    [ "$GAME_STATUS" -eq 0 ] || fail "$option: exit code $GAME_STATUS"
    [ ! -s "$WORK/stdout" ] || fail "$option: the game printed $(cat "$WORK/stdout")"
    got=$(od -An -tu4 -j435 -N4 "$WORK/game/data/high.dat" | tr -d ' ')
    [ "$got" = "$want" ] || fail "$option: high.dat says windowed=$got"
done
echo "PASS [$E2E_NAME]"
