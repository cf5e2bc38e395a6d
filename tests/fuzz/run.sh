#!/usr/bin/env bash
# Runs every fuzz target for a while from the committed seed corpus:
#   bash tests/fuzz/run.sh <fuzz build dir> [seconds each, 30]
# Each target works on a scratch copy of corpus/<target>, so what it finds
# does not grow the repository. A crash, leak, hang or sanitizer report
# fails the run, and the input that caused it is kept in
# <fuzz build dir>/fuzz-findings/, its path printed.
set -uo pipefail
BUILD_DIR=$(cd "$1" && pwd)
SECONDS_EACH=${2:-30}
HERE=$(cd "$(dirname "$0")" && pwd)
SCRATCH="$BUILD_DIR/fuzz-scratch"
FINDINGS="$BUILD_DIR/fuzz-findings"
rm -rf "$SCRATCH"
mkdir -p "$SCRATCH" "$FINDINGS"

failed=0
for seeds in "$HERE"/corpus/*/; do
    target=$(basename "$seeds")
    cp -r "$seeds" "$SCRATCH/$target"
    log="$SCRATCH/$target.log"
    # One input taking 10 s is a hang: real files take milliseconds.
    if "$BUILD_DIR/tests/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -timeout=10 \
        -artifact_prefix="$FINDINGS/$target-" "$SCRATCH/$target" >"$log" 2>&1; then
        # The last status line: "#<inputs> DONE cov: <edges> ft: ...".
        sed -n 's/^#\([0-9]*\)[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\).*/\1 \2/p' "$log" | tail -1 |
            { read -r inputs edges; echo "fuzz_$target: ${inputs:-?} inputs in ${SECONDS_EACH} s, ${edges:-?} edges"; }
    else
        failed=1
        echo "fuzz_$target FAILED; the end of its log ($log):"
        tail -n 40 "$log"
        sed -n "s/.*Test unit written to \(.*\)$/failing input: \1/p" "$log"
    fi
done
exit $failed
