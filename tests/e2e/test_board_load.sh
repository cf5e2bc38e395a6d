#!/usr/bin/env bash
# The board under load, briefly and with generous bounds (bench/board-load.sh
# gives the figures): many clients' runs each judged as it should be while
# the table page is asked for; then the board killed (SIGKILL) under load and
# started again has every run it had taken, and judges them all.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/board.sh"

LOAD=$BUILD_DIR/tools/wobbin_board_load
FREE=(--tickets-per-minute 1000000 --runs-per-minute 1000000 --quiet)
board_up "${FREE[@]}"
"$LOAD" "$WOBBIN_DAT" --board "$BOARD_URL" --runs 120 --clients 20 --page-rate 50 --play 2 10 \
    --max-p95 10 --max-page-p99 1000 --give-up 120 >"$WORK/load.log" 2>&1 || fail "$(cat "$WORK/load.log")"
cat "$WORK/load.log"
board_down

board_up --db "$WORK/killed" "${FREE[@]}"
port=${BOARD_URL##*:}
"$LOAD" "$WOBBIN_DAT" --board "$BOARD_URL" --runs 150 --clients 30 --page-rate 0 --play 2 10 \
    --accepted "$WORK/accepted" --give-up 120 >"$WORK/killed.log" 2>&1 &
LOAD_PID=$!
for _ in $(seq 600); do
    [ -s "$WORK/accepted" ] && [ "$(wc -l <"$WORK/accepted")" -ge 40 ] && break
    sleep 0.1
done
taken=$(wc -l <"$WORK/accepted")
[ "$taken" -ge 40 ] || fail "the load never got going: $(cat "$WORK/killed.log")"
board_down -KILL
board_up --db "$WORK/killed" --listen "127.0.0.1:${port%/}" "${FREE[@]}"
wait "$LOAD_PID" || fail "after the kill: $(cat "$WORK/killed.log")"
grep -q '0 judged wrongly, 0 lost' "$WORK/killed.log" || fail "$(cat "$WORK/killed.log")"
echo "killed with $taken runs taken: $(head -n1 "$WORK/killed.log")"
echo "PASS [$E2E_NAME]"
