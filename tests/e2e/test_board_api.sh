#!/usr/bin/env bash
# The world table's HTTP API against the real server on SQLite: a run counts
# once it replays to its score, and is one run however often it is sent; a
# refused run gets its reason; what a player sends is shown as the text it
# is; players delete their own runs, the host hides any; the web build's
# files, CORS for a page elsewhere, rate limits, a body over the limit, and
# hundreds of slow clients that do not keep others waiting.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/board.sh"

# The web build's files, as far as the board cares: the page and the data.
mkdir -p "$WORK/site/data"
echo '<!doctype html><title>Wobbin</title><p>the page</p>' >"$WORK/site/index.html"
cp "$WOBBIN_DAT" "$WORK/site/data/wobbin.dat"
board_up --site "$WORK/site" --allow-origin https://games.example --tickets-per-minute 20
KEY=$(new_key)
check() { [ "$2" = "$3" ] || fail "$1: '$2', not '$3'"; }

# A genuine run: queued, then verified with the score the game made.
read -r t1 s1 <<<"$(new_ticket)"
score=$(bot_game "$s1" "$WORK/good.wbr")
answer=$(send_run "$t1" "DROP TABLE runs" "$KEY" "$WORK/good.wbr")
check "a new run" "$(head -n1 <<<"$answer")" 202
run=$(tail -n1 <<<"$answer" | jq -r .run)
check "its id" "$run" "$(sha256sum "$WORK/good.wbr" | cut -c1-32)"
verdict=$(run_state "$run")
check "its state" "$(jq -r .state <<<"$verdict")" verified
check "its score" "$(jq -r .score <<<"$verdict")" "$score"
check "its rank" "$(jq -r '"\(.rank) of \(.ranked)"' <<<"$verdict")" "1 of 1"
# Sent again (an answer the game never heard): the same run, not a new one.
again=$(send_run "$t1" "DROP TABLE runs" "$KEY" "$WORK/good.wbr")
check "the same run again" "$(head -n1 <<<"$again") $(tail -n1 <<<"$again" | jq -r .run)" "200 $run"

# Runs refused at the door, each with its reason, and requests refused.
read -r t2 s2 <<<"$(new_ticket)"
bot_game $((s2 + 1)) "$WORK/other-seed.wbr" >/dev/null
bot_game "$s2" "$WORK/second.wbr" 3 900 >/dev/null
head -c 200 "$WORK/good.wbr" >"$WORK/cut.wbr"
head -c 500 /dev/urandom >"$WORK/noise.wbr"
while IFS='|' read -r what ticket name key file status reason; do
    answer=$(send_run "$ticket" "$name" "$key" "$WORK/$file")
    got="$(head -n1 <<<"$answer") $(tail -n1 <<<"$answer" | jq -r '.reason // .error')"
    [[ "$got" == "$status $reason"* ]] || fail "$what: $got"
done <<EOF2
another seed|$t2|Eve|$KEY|other-seed.wbr|422|it was not played on its ticket's seed
a used ticket|$t1|Eve|$KEY|second.wbr|422|its ticket was used by another run
an unknown ticket|0123456789abcdef0123456789abcdef|Eve|$KEY|second.wbr|422|its ticket is not one this board issued
a cut file|$t2|Eve|$KEY|cut.wbr|422|its recording is cut short: 200 of
not a recording|$t2|Eve|$KEY|noise.wbr|422|its recording is not a Wobbin recording
a name of markup|$t2|<b>Eve</b>|$KEY|second.wbr|400|a name is 1 to 15 letters, digits and spaces
no name|$t2||$KEY|second.wbr|400|a name is 1 to 15
a short key|$t2|Eve|abc|second.wbr|400|a key is 64 hex digits
EOF2
check "not JSON" "$(curl -s -o /dev/null -w '%{http_code}' -X POST --data-binary 'run' "${BOARD_URL}api/runs")" 400
check "a body over the limit" "$(head -c 3000000 /dev/zero | curl -s -o /dev/null -w '%{http_code}' \
    -X POST --data-binary @- "${BOARD_URL}api/runs")" 413

# The name as the text it is, in the JSON and on the page.
check "the table's name" "$(curl -s "${BOARD_URL}api/table/normal" | jq -r '.runs[0].name')" "DROP TABLE runs"
# The page is drawn again every second.
for _ in $(seq 30); do
    curl -s "${BOARD_URL}table" >"$WORK/table.html"
    grep -q "DROP TABLE runs" "$WORK/table.html" && break
    sleep 0.1
done
grep -q ">DROP TABLE runs <span class=\"tag\">#" "$WORK/table.html" || fail "the page does not show the name"
grep -q "href=\"index.html?replay=/api/runs/$run/recording\"" "$WORK/table.html" || fail "no link to watch the run"
curl -s "${BOARD_URL}api/runs/$run/recording" | cmp -s - "$WORK/good.wbr" || fail "the recording is not the run's"
check "the award icons" "$(curl -s "${BOARD_URL}awards.png" | head -c 4 | tail -c 3)" PNG

# The host hides a run and shows it again; the player deletes it, no one else.
"$BOARD_BIN" --db "$WORK/board" hide "$run" >/dev/null || fail "hide failed"
check "a hidden run" "$(curl -s "${BOARD_URL}api/table/normal" | jq '.runs | length')" 0
"$BOARD_BIN" --db "$WORK/board" unhide "$run" >/dev/null || fail "unhide failed"
check "shown again" "$(curl -s "${BOARD_URL}api/table/normal" | jq '.runs | length')" 1
delete() { curl -s -o /dev/null -w '%{http_code}' -X DELETE -H "Authorization: Bearer $1" "${BOARD_URL}api/runs/$run"; }
check "deleted by another" "$(delete "$(new_key)")" 403
check "deleted by its player" "$(delete "$KEY")" 200
check "a deleted run" "$(curl -s -o /dev/null -w '%{http_code}' "${BOARD_URL}api/runs/$run")" 404

# The web build's files, gzipped for a browser that takes it; CORS for the
# page elsewhere, and for it alone.
curl -s "$BOARD_URL" | grep -q 'the page' || fail "no page at /"
check "gzip" "$(curl -s -H 'Accept-Encoding: gzip' -D - -o /dev/null "${BOARD_URL}data/wobbin.dat" |
    tr -d '\r' | sed -n 's/^Content-Encoding: //Ip')" gzip
cors() { curl -s -D - -o /dev/null -X "$1" -H "Origin: $2" "${BOARD_URL}api/board" | tr -d '\r' | sed -n "s/^$3: //Ip"; }
check "CORS before a POST" "$(cors OPTIONS https://games.example Access-Control-Allow-Methods)" "GET, POST, DELETE"
check "CORS" "$(cors GET https://games.example Access-Control-Allow-Origin)" https://games.example
check "CORS elsewhere" "$(cors GET https://other.example Access-Control-Allow-Origin)" ""

# Hundreds of slow clients hold connections open, half a request each;
# others are served at once all the same.
for _ in $(seq 300); do
    port=${BOARD_URL##*:}
    exec {fd}<>"/dev/tcp/127.0.0.1/${port%/}"
    printf 'GET /table HTTP/1.1\r\nHost: x\r\n' >&"$fd"
done
check "served beside slow clients" "$(curl -s -m 2 -o /dev/null -w '%{http_code}' "${BOARD_URL}api/board")" 200
check "its time" "$(curl -s -m 2 -o /dev/null -w '%{time_total}' "${BOARD_URL}table" | cut -d. -f1)" 0

# Tickets past the client's rate: 429, and when to come back.
for _ in $(seq 25); do
    limited=$(curl -s -D - -o /dev/null -X POST "${BOARD_URL}api/tickets" | tr -d '\r')
    grep -q '^HTTP/1.1 429' <<<"$limited" && break
done
grep -qi '^Retry-After: [1-9]' <<<"$limited" || fail "no 429 with Retry-After past the rate: $limited"
echo "PASS [$E2E_NAME]"
