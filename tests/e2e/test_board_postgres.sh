#!/usr/bin/env bash
# Two boards on one PostgreSQL (Debian's postgresql-15, started by the test
# in a folder of its own): runs sent to either are each checked once, by
# one of them, and both show the same table.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/board.sh"

PG=/usr/lib/postgresql/15/bin
[ -x "$PG/initdb" ] || fail "PostgreSQL 15 is not installed (Debian package postgresql-15)"
# PostgreSQL runs as its own user, never as root.
chmod 755 "$WORK"
mkdir "$WORK/pg" && chown postgres "$WORK/pg"
as_postgres() { runuser -u postgres -- "$@"; }
as_postgres "$PG/initdb" -D "$WORK/pg/data" -A trust -U wobbin >"$WORK/initdb.log" 2>&1 || fail "initdb failed"
PG_PORT=$((20000 + RANDOM % 20000))
as_postgres "$PG/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/log" -w \
    -o "-p $PG_PORT -k $WORK/pg -c listen_addresses=127.0.0.1" start >/dev/null || fail "PostgreSQL did not start"
trap 'board_down; kill "${OTHER_PID:-}" 2>/dev/null; as_postgres "$PG/pg_ctl" -D "$WORK/pg/data" -m immediate stop >/dev/null; cleanup' EXIT
DB=postgresql://wobbin@127.0.0.1:$PG_PORT/postgres

board_up --db "$DB"
FIRST=$BOARD_URL
OTHER_PID=$BOARD_PID
board_up --db "$DB"
SECOND=$BOARD_URL

key=$(new_key)
for i in $(seq 8); do
    # Tickets from one board, runs sent to either.
    BOARD_URL=$([ $((i % 2)) -eq 0 ] && echo "$FIRST" || echo "$SECOND")
    read -r ticket seed <<<"$(new_ticket)"
    bot_game "$seed" "$WORK/run$i.wbr" $((1 + i % 4)) 600 >/dev/null
    BOARD_URL=$([ $((i % 2)) -eq 0 ] && echo "$SECOND" || echo "$FIRST")
    answer=$(send_run "$ticket" "Pat $i" "$(new_key)" "$WORK/run$i.wbr")
    [ "$(head -n1 <<<"$answer")" = 202 ] || fail "run $i was not taken: $answer"
done
for i in $(seq 8); do
    state=$(run_state "$(sha256sum "$WORK/run$i.wbr" | cut -c1-32)" | jq -r .state)
    [ "$state" = verified ] || fail "run $i: $state"
done
checks=$(psql -At "$DB" -c "SELECT count(*), sum(checks) FROM runs")
[ "$checks" = "8|8" ] || fail "runs and checks: $checks"
for c in very-easy easy normal hard; do
    [ "$(curl -s "${FIRST}api/table/$c")" = "$(curl -s "${SECOND}api/table/$c")" ] || fail "the boards differ on $c"
done
[ "$(curl -s "${FIRST}api/table/hard" | jq '.runs | length')" -eq 2 ] || fail "two runs of Hard! are not on its table"
echo "PASS [$E2E_NAME]"
