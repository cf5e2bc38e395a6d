# What the world table's end-to-end tests share, sourced after lib.sh (or
# the Wine tests' wine.sh): the board server of the Linux build on a port of
# its own, tickets, games the bot plays on their seeds, and runs sent as the
# game sends them. A test elsewhere names the board (BOARD_BIN) and its own
# clean-up (BOARD_CLEANUP).
BUILD_DIR=$(dirname "$WOBBIN_BIN")
BOARD_BIN=${BOARD_BIN:-$BUILD_DIR/wobbin-board}
RECORD_GAMES=$BUILD_DIR/tools/wobbin_record_games
[ -x "$BOARD_BIN" ] || fail "no wobbin-board at $BOARD_BIN"
BOARD_PID=""
BOARD_URL=""

# board_up [options]: a board on 127.0.0.1 (a port the system picks), kept in
# WORK/board unless --db says otherwise; sets BOARD_URL (ending in /).
board_up() {
    local log=$WORK/board-$RANDOM.log
    : >"$log"
    "$BOARD_BIN" --db "$WORK/board" --listen 127.0.0.1:0 --data "$WOBBIN_DAT" "$@" >"$log" 2>&1 &
    BOARD_PID=$!
    BOARD_LOG=$log
    for _ in $(seq 100); do
        BOARD_URL=$(sed -n 's|^wobbin-board: the table is at \(http://[0-9.:]*\)/table.*|\1/|p' "$log")
        [ -n "$BOARD_URL" ] && return 0
        kill -0 "$BOARD_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "the board did not start: $(cat "$log")"
}

board_down() {
    [ -n "$BOARD_PID" ] && kill "${1:--TERM}" "$BOARD_PID" 2>/dev/null
    wait "$BOARD_PID" 2>/dev/null
    BOARD_PID=""
}
# SIGKILL ends the board even when a test has stopped it.
trap 'board_down -KILL; ${BOARD_CLEANUP:-cleanup}' EXIT

# board_runs KEYFILE: the player's runs at the board, "name score state" lines.
board_runs() {
    curl -s -H "Authorization: Bearer $(cat "$1" 2>/dev/null)" "${BOARD_URL}api/players/me/runs" |
        jq -r '.runs[]? | "\(.name) \(.score) \(.state)"'
}

# new_ticket: prints "ID SEED".
new_ticket() {
    curl -s -X POST "${BOARD_URL}api/tickets" | jq -r '"\(.ticket) \(.seed)"'
}

# bot_game SEED FILE [DIFFICULTY [QUIT_AFTER]]: the bot's game on the seed,
# recorded into FILE; prints its score.
bot_game() {
    "$RECORD_GAMES" "$WOBBIN_DAT" --game "$1" "${3:-3}" 0 "${4:-1500}" "$2" | sed -n 's/.*: score \(-\{0,1\}[0-9]*\), .*/\1/p'
}

# send_run TICKET NAME KEY FILE: sends the recording as the game does;
# prints the status code, then the answer's body.
send_run() {
    local body=$WORK/run-$RANDOM.json
    jq -n --arg t "$1" --arg n "$2" --arg k "$3" --rawfile r <(base64 -w0 "$4") \
        '{ticket: $t, name: $n, key: $k, recording: $r}' >"$body"
    curl -s -o "$body.answer" -w '%{http_code}\n' -X POST -H 'Content-Type: application/json' \
        --data-binary "@$body" "${BOARD_URL}api/runs"
    cat "$body.answer"
}

# run_state RUN: waits (up to 20 s) for the board's verdict; prints the run.
run_state() {
    local state answer
    for _ in $(seq 200); do
        answer=$(curl -s "${BOARD_URL}api/runs/$1")
        state=$(echo "$answer" | jq -r .state)
        [ "$state" = verified ] || [ "$state" = refused ] && { echo "$answer"; return 0; }
        sleep 0.1
    done
    echo "$answer"
}

new_key() { head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
