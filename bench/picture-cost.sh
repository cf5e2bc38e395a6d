#!/usr/bin/env bash
# What showing the game costs beside what showing any picture costs: the
# floor program (wobbin_floor: an unchanging picture of the game's size,
# already scaled, 82.5 times a second) and the game, one after the other in
# the same Xvfb on the same screens, in the menu and in busy play (a recorded
# game replayed). Prints each one's share of a core and frames a second, the
# game's ticks a second, and the game / floor ratios. In the 1x window the
# floor is also shown with the game's own 16-bit picture, which Allegro
# converts for the desktop on every update ("floor16").
#
#   bench/picture-cost.sh [--seconds S] [--modes "1x 2x 1080p 2160p"] [--load] [--smoke] BUILD
#
# --load keeps a second process busy on one core meanwhile. --smoke (for
# CI) measures briefly and fails only outside generous bounds.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_EACH=10
MODES="1x 2x 1080p 2160p"
LOAD=""
SMOKE=""
while [ $# -gt 1 ]; do
    case $1 in
        --seconds) SECONDS_EACH=$2; shift 2 ;;
        --modes) MODES=$2; shift 2 ;;
        --load) LOAD=1; shift ;;
        --smoke) SMOKE=1; SECONDS_EACH=3; MODES="1x 1080p"; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
BUILD=$(cd "${1:?the build folder}" && pwd)
FLOOR="$BUILD/bench/wobbin_floor"
REPLAY="$ROOT/tests/replays/hard.wbr"
source "$ROOT/tests/e2e/lib.sh" "$BUILD/wobbin" "$BUILD/data/wobbin.dat"
export WOBBIN_FRAME_STATS=1
install_game

LOAD_PID=""
if [ -n "$LOAD" ]; then
    yes >/dev/null &
    LOAD_PID=$!
    trap 'kill $LOAD_PID 2>/dev/null; cleanup' EXIT
fi

# The rates a game's frame-count line gives: "frames ticks".
rates() {
    sed -nE 's/.*: ([0-9]+) frames per second, ([0-9]+) ticks per second.*/\1 \2/p' <<<"$1" | tail -n1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# The share of one core (percent, one decimal) a process used over $2 seconds.
share() {
    local pid=$1 secs=$2 a b
    a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$secs"
    b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" -v s="$secs" 'BEGIN { printf "%.1f", (b - a) * 100 / (hz * s) }'
}

failures=0
check() {  # check <what> <value> <op> <limit>
    if ! awk -v v="$2" -v l="$4" "BEGIN { exit !(v $3 l) }"; then
        echo "out of bounds: $1 is $2, wanted $3 $4" >&2
        failures=$((failures + 1))
    fi
}

printf '%-6s | %-13s | %-22s | %-29s | %s\n' mode "floor" "menu" "busy play" "game / floor (menu, play)"
for mode in $MODES; do
    case $mode in
        1x) screen=1024x768; floor_args=(--window 800x600); game_args=(--scale 1) ;;
        2x) screen=2560x1440; floor_args=(--window 1600x1200); game_args=(--scale 2) ;;
        1080p) screen=1920x1080; floor_args=(--fullscreen 1440x1080); game_args=(--fullscreen) ;;
        2160p) screen=3840x2160; floor_args=(--fullscreen 2880x2160); game_args=(--fullscreen) ;;
        *) echo "unknown mode $mode" >&2; exit 2 ;;
    esac
    start_xvfb "$screen"

    "$FLOOR" "${floor_args[@]}" --seconds $((SECONDS_EACH + 2)) >"$WORK/floor" &
    floor_pid=$!
    sleep 1.5
    floor_cpu=$(share "$floor_pid" "$SECONDS_EACH")
    wait "$floor_pid"
    floor_fps=$(sed -E 's/ frames per second//' "$WORK/floor")
    floor16_cpu=""
    if [ "$mode" = 1x ]; then
        "$FLOOR" "${floor_args[@]}" --depth 16 --seconds $((SECONDS_EACH + 2)) >/dev/null &
        floor_pid=$!
        sleep 1.5
        floor16_cpu=$(share "$floor_pid" "$SECONDS_EACH")
        wait "$floor_pid"
    fi

    start_game "${game_args[@]}"
    win=$(wait_window 30 '^Wobbin$') || fail "no game window in $mode"
    wait_bright 30 800 200 || fail "no title card in $mode"
    sleep 1
    leave_title_card "$win"
    sleep 1
    menu_cpu=$(share "$GAME_PID" "$SECONDS_EACH")
    quit_game "$win" || fail "the game did not quit in $mode"
    read -r menu_fps menu_tps <<<"$(rates "$(grep '^menu:' "$WORK/stdout")")"

    start_game "${game_args[@]}" --replay "$REPLAY"
    win=$(wait_window 30 '^Wobbin$') || fail "no replay window in $mode"
    sleep 4
    play_cpu=$(share "$GAME_PID" "$SECONDS_EACH")
    press "$win" Escape
    wait_exit 20 || fail "the replay did not end in $mode"
    read -r play_fps play_tps <<<"$(rates "$(grep -v '^menu:' "$WORK/stdout")")"
    stop_xvfb

    printf '%-6s | %4s%%, %3s fps | %4s%%, %3s fps, %3s tps | %4s%%, %3s fps, %3s tps     | %s, %s\n' \
        "$mode" "$floor_cpu" "${floor_fps%.*}" "$menu_cpu" "$menu_fps" "$menu_tps" \
        "$play_cpu" "$play_fps" "$play_tps" "$(ratio "$menu_cpu" "$floor_cpu")" "$(ratio "$play_cpu" "$floor_cpu")"
    [ -n "$floor16_cpu" ] && printf '%-6s | %4s%%          |                         |                              | %s, %s\n' \
        floor16 "$floor16_cpu" "$(ratio "$menu_cpu" "$floor16_cpu")" "$(ratio "$play_cpu" "$floor16_cpu")"
    if [ -n "$SMOKE" ]; then
        check "$mode floor frames a second" "${floor_fps%.*}" '>=' 40
        check "$mode menu frames a second" "${menu_fps:-0}" '>=' 40
        check "$mode menu ticks a second" "${menu_tps:-0}" '>=' 300
        check "$mode play ticks a second" "${play_tps:-0}" '>=' 300
        check "$mode menu share of a core" "$menu_cpu" '<=' "$(awk -v f="$floor_cpu" 'BEGIN { print f * 4 + 20 }')"
        check "$mode play share of a core" "$play_cpu" '<=' "$(awk -v f="$floor_cpu" 'BEGIN { print f * 4 + 20 }')"
    fi
done
[ "$failures" -eq 0 ] || fail "$failures figures out of bounds"
[ -n "$SMOKE" ] && echo "PASS [picture-cost]"
exit 0
