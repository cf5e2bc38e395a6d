#!/usr/bin/env bash
# Keys of the player's own from the [keys] section of wobbin.cfg, in a real
# game: P leaves the title card (ENTER no longer does), chooses "Play" and
# starts; A steers the bubble left and the left arrow no longer does, as the
# recorded input shows. A binding that names no key and one that clashes get
# a line each on stderr and keep their defaults.
source "$(dirname "$0")/lib.sh" "$@"

# The ticks of a recording's input with left held and with right held:
# "left right", read from the input runs, varints.
steered_ticks() {
    # The input runs start after the settings: 22 bytes in, 8 more from
    # format 2 on (the data file's mark).
    local at=22
    [ "$(od -An -tu1 -j8 -N1 "$1" | tr -d ' ')" -ge 2 ] && at=30
    od -An -v -tu1 -j"$at" "$1" | tr -s ' ' '\n' | awk '
        function varint(   v, scale, c) {
            v = 0; scale = 1
            do { c = byte[at++]; v += (c % 128) * scale; scale *= 128 } while (c >= 128)
            return v
        }
        NF { byte[n++] = $1 }
        END {
            runs = varint()
            for (i = 0; i < runs; i++) {
                bits = varint(); ticks = varint()
                if (int(bits / 4) % 2) left += ticks
                if (int(bits / 8) % 2) right += ticks
            }
            print left + 0, right + 0
        }'
}

install_game
write_high_dat 1 0  # windowed, sound off
mkdir -p "$XDG_CONFIG_HOME/wobbin"
printf '[keys]\nleft = A\nstart = P\nfire = Nope\ndown = a\n' >"$XDG_CONFIG_HOME/wobbin/wobbin.cfg"
recording="$WORK/game.wbr"
start_xvfb
start_game --record "$recording" --scale 1
win=$(wait_window 30 '^Wobbin$') || fail "no game window"
wait_bright 30 800 200 || fail "the title card never showed"
grep -qxF "wobbin: $XDG_CONFIG_HOME/wobbin/wobbin.cfg: [keys] fire = \"Nope\" names no key; fire stays on SPACE" \
    "$WORK/stderr" || fail "no line for the key that is none: $(cat "$WORK/stderr")"
grep -qxF "wobbin: $XDG_CONFIG_HOME/wobbin/wobbin.cfg: [keys] down = \"a\" clashes with left; down stays on DOWN" \
    "$WORK/stderr" || fail "no line for the clash: $(cat "$WORK/stderr")"
[ "$(grep -c '\[keys\]' "$WORK/stderr")" -eq 2 ] || fail "other lines about the keys: $(cat "$WORK/stderr")"
sleep 1

press "$win" Return
sleep 1
[ "$(grey_pixels "$(window_shot "$win" title-after-enter)")" -ge 200 ] || fail "ENTER left the title card"
press "$win" p
sleep 1
menu=$(window_shot "$win" menu)
[ "$(yellow_pixels "$(region "$menu" 200x30+200+366)")" -ge 80 ] || fail "P did not leave the title card"
press "$win" p  # "Play"
sleep 1.5
press "$win" p  # start
sleep 0.5
window_shot "$win" started >/dev/null
hold Left 1  # no longer left
window_shot "$win" after-left-arrow >/dev/null
hold a 1.5
window_shot "$win" after-a >/dev/null
hold Right 1.5
window_shot "$win" after-right >/dev/null

leave_game "$win"  # ESC, ESC: the recording is written
grep -q "^recorded $recording: " "$WORK/stdout" || fail "the game was not recorded: $(cat "$WORK/stdout" "$WORK/stderr")"
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS"

read -r left right <<<"$(steered_ticks "$recording")"
echo "ticks steered left $left, right $right"
# A held for 1.5 s is about 500 ticks; with the left arrow as well it would be 800.
[ "$left" -ge 300 ] && [ "$left" -le 660 ] || fail "$left ticks steered left, for 1.5 s of A and 1 s of the left arrow"
[ "$right" -ge 300 ] || fail "only $right ticks steered right"
echo "PASS [$E2E_NAME]"
