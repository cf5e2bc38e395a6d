#!/usr/bin/env bash
# A high.dat of another length than 439 bytes, cut short or over-long, is
# kept as high.dat.damaged before the game's first save replaces it, with
# one line on stderr; the game plays as before, and the next start finds a
# good file and keeps the copy as it was.
source "$(dirname "$0")/lib.sh" "$@"

install_game
start_xvfb
f="$WORK/game/data/high.dat"
for size in 400 600; do
    write_high_dat 1 0
    head -c 200 /dev/urandom >>"$f"
    truncate -s "$size" "$f"
    cp "$f" "$WORK/before"
    rm -f "$f.damaged"
    for start in first again; do
        start_game
        win=$(wait_window 30 '^Wobbin$') || fail "$size bytes, $start start: no game window"
        wait_bright 30 800 200 || fail "$size bytes, $start start: the title card never showed"
        sleep 1
        leave_title_card "$win"
        quit_game "$win" || fail "$size bytes, $start start: the game did not end"
        [ "$GAME_STATUS" -eq 0 ] || fail "$size bytes, $start start: exit code $GAME_STATUS"
        [ "$(stat -c %s "$f")" -eq 439 ] || fail "$size bytes, $start start: high.dat is $(stat -c %s "$f") bytes"
        cmp -s "$WORK/before" "$f.damaged" || fail "$size bytes, $start start: the damaged copy differs"
        said=$(grep -v '^wobbin: no sound device' "$WORK/stderr")
        if [ $start = first ]; then
            [ "$said" = "wobbin: $f holds $size bytes, not 439: kept as $f.damaged before it is replaced" ] ||
                fail "$size bytes: stderr says: $said"
        else
            [ -z "$said" ] || fail "$size bytes, a good file: stderr says: $said"
        fi
    done
done
echo "PASS [$E2E_NAME]"
