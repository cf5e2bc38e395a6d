#!/usr/bin/env bash
# The Windows program answers --version and --help where its output goes,
# though it is a desktop program with no console of its own, and a mistake
# on the command line gets its message and exit code 2.
source "$(dirname "$0")/wine.sh" "$@"

install_game
start_game --version
wait_exit 60 || fail "--version did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "--version: exit code $GAME_STATUS"
grep -qx 'wobbin [0-9.]*' "$WORK/stdout" || fail "--version said: $(cat "$WORK/stdout")"

start_game --help
wait_exit 60 || fail "--help did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "--help: exit code $GAME_STATUS"
for text in "Usage: wobbin" "--windowed" "Keys:" 'game\data\wobbin.dat' "high.dat"; do
    grep -qF -- "$text" "$WORK/stdout" || fail "--help does not mention $text"
done

start_game --bogus
wait_exit 60 || fail "a mistake did not end the program"
[ "$GAME_STATUS" -eq 2 ] || fail "a mistake: exit code $GAME_STATUS, want 2"
grep -q "unknown option '--bogus'" "$WORK/stderr" || fail "a mistake said: $(cat "$WORK/stderr")"
echo "PASS [$E2E_NAME]"
