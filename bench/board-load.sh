#!/usr/bin/env bash
# The world table's figures on loopback: how much faster than real time one
# core checks a run, then 2,000 runs sent by 50 clients at once while the
# table page is asked for 200 times a second (wobbin_board_load), with the
# board's memory at rest and under that load.
#   bash bench/board-load.sh [BUILD]   (default build/, made by bash test.sh)
set -euo pipefail
BUILD=$(readlink -f "${1:-build}")
RUNS=${RUNS:-2000} CLIENTS=${CLIENTS:-50} PAGES=${PAGES:-200}
WORK=$(mktemp -d /tmp/wobbin-board-load.XXXXXX)
trap 'kill "$BOARD" 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"' EXIT

echo "== one core replaying a recorded game (hard.wbr) =="
"$BUILD/bench/wobbin_bench" --benchmark_filter=BM_ReplayRecordedGame --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true | grep -E '_median|_mean'

: >"$WORK/board.log"
"$BUILD/wobbin-board" --db "$WORK/db" --listen 127.0.0.1:0 --data "$BUILD/data/wobbin.dat" --quiet \
    --tickets-per-minute 1000000 --runs-per-minute 1000000 >"$WORK/board.log" 2>&1 &
BOARD=$!
for _ in $(seq 100); do
    URL=$(sed -n 's|^wobbin-board: the table is at \(http://[0-9.:]*\)/table.*|\1/|p' "$WORK/board.log")
    [ -n "$URL" ] && break
    sleep 0.1
done
[ -n "$URL" ] || { cat "$WORK/board.log"; exit 1; }
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$BOARD/status"; }
sleep 2
echo "== the board at rest: $(rss) KiB resident =="

peak=0
(while kill -0 "$BOARD" 2>/dev/null; do rss; sleep 0.2; done) >"$WORK/rss" &
SAMPLER=$!
"$BUILD/tools/wobbin_board_load" "$BUILD/data/wobbin.dat" --board "$URL" --runs "$RUNS" --clients "$CLIENTS" \
    --page-rate "$PAGES" --play 2 40 --max-p95 2 --max-page-p99 20 || status=$?
kill "$SAMPLER" 2>/dev/null
peak=$(sort -n "$WORK/rss" | tail -n1)
echo "== the board under load: at most $peak KiB resident (VmHWM $(awk '/^VmHWM/ { print $2 }' "/proc/$BOARD/status") KiB) =="
exit "${status:-0}"
