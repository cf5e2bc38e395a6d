#!/usr/bin/env bash
# With no X display the game cannot start Allegro: a message on stderr and
# exit code 1, never a crash or a hang.
source "$(dirname "$0")/lib.sh" "$@"

install_game
(cd "$WORK" && env -u DISPLAY timeout 30 "$WORK/game/wobbin") >"$WORK/stdout" 2>"$WORK/stderr"
status=$?
[ "$status" -eq 1 ] || fail "exit code $status, want 1"
grep -q "Some error occured" "$WORK/stderr" || fail "no message on stderr: $(cat "$WORK/stderr")"
echo "PASS [$E2E_NAME]"
