# Shared helpers for the end-to-end tests: a private folder with the game, a
# private Xvfb display, key presses with xdotool and screenshots.
# Usage in a test: source lib.sh "$@"  (arguments: wobbin binary, wobbin.dat)
set -u

WOBBIN_BIN=$(readlink -f "$1")
WOBBIN_DAT=$(readlink -f "$2")
E2E_NAME=$(basename "${BASH_SOURCE[1]}" .sh)
# Screenshots are kept for a person to look at.
ARTIFACTS=${E2E_ARTIFACTS:-$(dirname "$WOBBIN_BIN")/e2e-artifacts}
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d "/tmp/wobbin-e2e.XXXXXX")
# The game's settings file stays in the test's own folder.
export XDG_CONFIG_HOME="$WORK/config"
XVFB_PID=""
GAME_PID=""

cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
    pkill -9 -f "xmessage.*" -P "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL [$E2E_NAME]: $*" >&2
    exit 1
}

# The game in its own folder: WORK/game/wobbin and WORK/game/data/wobbin.dat.
install_game() {
    mkdir -p "$WORK/game/data"
    cp "$WOBBIN_BIN" "$WORK/game/wobbin"
    cp "$WOBBIN_DAT" "$WORK/game/data/wobbin.dat"
}

le32() {
    local v=$1
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255))
}

# Writes a 439-byte data/high.dat: Normal, the given windowed flag and sound
# mode, the default Beer Challenge record; the table empty.
write_high_dat() {
    local windowed=$1 mode=${2:-1} f="$WORK/game/data/high.dat"
    head -c 400 /dev/zero >"$f"
    printf "$(le32 0)$(le32 3)$(le32 "$mode")$(le32 0)$(le32 1000)" >>"$f"
    printf 'Quorran the Gre' >>"$f"
    printf "$(le32 "$windowed")" >>"$f"
}

# Starts a private X server, 1024x768 unless a size (WxH) is given.
start_xvfb() {
    local n size=${1:-1024x768}
    for n in $(seq 91 140); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do
            xdpyinfo >/dev/null 2>&1 && return 0
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    fail "no Xvfb display could be started"
}

stop_xvfb() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
}

# Starts the game from another working directory, so it must find its data
# itself; any arguments go to the game.
start_game() {
    mkdir -p "$WORK/elsewhere"
    (cd "$WORK/elsewhere" && exec "$WORK/game/wobbin" "$@") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
}

# An unprivileged player: nobody, with a HOME of its own (new_home <folder>)
# and no sound device. WORK is opened to it.
new_home() {
    chmod 755 "$WORK"
    mkdir -p "$1"
    printf 'pcm.!default { type hw card 63 }\n' >"$1/.asoundrc"
    chown -R nobody:nogroup "$1"
}

# Starts a wobbin as that player from another folder, with nothing of this
# environment but the display and PLAYER_ENV (VAR=value words), if set:
# start_as_player <bin> <home> [options]
start_as_player() {
    local bin=$1 home=$2
    shift 2
    mkdir -p "$WORK/elsewhere"
    (cd "$WORK/elsewhere" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" ${PLAYER_ENV[@]+"${PLAYER_ENV[@]}"} \
        "$bin" "$@") >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
}

# Whether that player can create a file in the folder.
player_can_write() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups touch "$1/probe" 2>/dev/null && rm -f "$1/probe"
}

# Waits (up to $1 seconds) for a window whose name matches $2; prints its id.
wait_window() {
    local secs=$1 name=$2 id
    for _ in $(seq $((secs * 10))); do
        id=$(xdotool search --name "$name" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

screenshot() {
    import -window root "$ARTIFACTS/$E2E_NAME-$1.png" 2>/dev/null || fail "screenshot failed"
    echo "$ARTIFACTS/$E2E_NAME-$1.png"
}

# The game's picture as the player sees it, brought back to 800x600 so
# regions are in the game's own coordinates: full screen fills the screen's
# height at 4:3 (or its width, on a narrow screen), centred.
picture_shot() {
    local shot w h pw ph
    shot=$(screenshot "$1")
    read -r w h <<<"$(identify -format '%w %h' "$shot")"
    pw=$((h * 4 / 3)); ph=$h
    [ "$pw" -gt "$w" ] && { pw=$w; ph=$((w * 3 / 4)); }
    convert "$shot" -crop "${pw}x${ph}+$(((w - pw) / 2))+$(((h - ph) / 2))" +repage \
        -filter box -resize '800x600!' "$ARTIFACTS/$E2E_NAME-$1-picture.png"
    echo "$ARTIFACTS/$E2E_NAME-$1-picture.png"
}

# Counts the pixels of a screenshot brighter than the given grey level (0..255).
bright_pixels() {
    convert "$1" -colorspace Gray -threshold "$(( $2 * 100 / 255 ))%" -format '%[fx:int(mean*w*h)]' info:
}

# Presses a key for the game: the pointer over its window gives it the focus.
# The press is short, so a menu takes it once, and the pause after it lets
# the menu's input delay (at most 80 ticks) run out before the next key.
press() {
    local win=$1 keyname=$2
    xdotool mousemove --window "$win" 400 300 2>/dev/null
    xdotool windowfocus "$win" 2>/dev/null
    xdotool keydown "$keyname"
    sleep 0.06
    xdotool keyup "$keyname"
    sleep 0.3
}

# Leaves the title card ("press ENTER") for the front end.
leave_title_card() {
    press "$1" Return
    sleep 1
}

# The one way the tests quit the game cleanly from the main menu, and wait
# (up to 20 s) for it to end; sets GAME_STATUS. The first ESC points at
# "Quit", the second quits.
quit_game() {
    press "$1" Escape
    sleep 0.5
    press "$1" Escape
    wait_exit 20
}

# Leaves a game for the main menu: ESC pauses, a second ESC quits the game.
leave_game() {
    press "$1" Escape
    sleep 0.4
    press "$1" Escape
    sleep 1
}

# Waits up to $1 seconds for the game to end; sets GAME_STATUS.
wait_exit() {
    local secs=$1
    for _ in $(seq $((secs * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID"
            GAME_STATUS=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until the screen holds at least $2 pixels brighter than grey $3.
wait_bright() {
    local secs=$1 min=$2 level=$3 shot
    for _ in $(seq $((secs * 2))); do
        import -window root "$WORK/probe.png" 2>/dev/null &&
            [ "$(bright_pixels "$WORK/probe.png" "$level")" -ge "$min" ] && return 0
        sleep 0.5
    done
    return 1
}

# Counts the pixels of a screenshot in the grey of "press ENTER" (about 140).
grey_pixels() {
    convert "$1" -format %c histogram:info:- |
        awk -F'[(,)]' '{ r=$2; g=$3; b=$4; n=$1+0
            if (r>=120 && r<=160 && g>=120 && g<=160 && b>=120 && b<=160) s+=n }
            END { print s+0 }'
}

# Counts the pixels in the deep water's blue: blue well above red and green
# (the beer buzz moves the water's blue a few steps either way).
water_pixels() {
    convert "$1" -format %c histogram:info:- |
        awk -F'[(,)]' '{ r=$2; g=$3; b=$4; n=$1+0
            if (b >= 60 && b >= r + 30 && b >= g + 30) s+=n }
            END { print s+0 }'
}

# Counts the pixels that are pure black.
black_pixels() {
    convert "$1" -format %c histogram:info:- |
        awk -F'[(,)]' '{ if ($2 == 0 && $3 == 0 && $4 == 0) s += $1 } END { print s+0 }'
}

# The pause screen in a 1x window's shot: the frozen frame darkened by the
# screen door (every second pixel of every second row black, a quarter of
# them) under "pAuSeD", in yellow or white as it blinks. A sprite may be
# yellow and white; only the pause darkens the whole water.
pause_shown() {
    [ "$(black_pixels "$(region "$1" 400x100+200+400)")" -ge 8000 ] &&
        { [ "$(yellow_pixels "$(region "$1" 300x60+250+246)")" -ge 200 ] ||
            [ "$(bright_pixels "$(region "$1" 300x60+250+246)" 240)" -ge 200 ]; }
}

# Counts the pixels in the game's yellow (titles, the highlighted item).
yellow_pixels() {
    convert "$1" -format %c histogram:info:- |
        awk -F'[(,)]' '{ r=$2; g=$3; b=$4; n=$1+0
            if (r >= 200 && g >= 200 && b <= 90) s+=n }
            END { print s+0 }'
}

# A screenshot of the game's window alone (800x600), kept with the others.
window_shot() {
    local win=$1 name=$2
    import -window "$win" "$ARTIFACTS/$E2E_NAME-$name.png" 2>/dev/null || fail "screenshot of $name failed"
    echo "$ARTIFACTS/$E2E_NAME-$name.png"
}

# Crops a region of a picture into a file of its own: region <file> <WxH+X+Y>
region() {
    local out="$WORK/region-$RANDOM.png"
    convert "$1" -crop "$2" +repage "$out"
    echo "$out"
}

# Holds a key down for $2 seconds.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# The bounding box of the pixels brighter than grey 200: "width height x y".
bright_box() {
    convert "$1" -colorspace Gray -threshold 78% -trim -format '%w %h %X %Y' info: 2>/dev/null
}

# The share of one core (in percent) the process used over $2 seconds.
cpu_share() {
    local pid=$1 secs=$2 a b
    a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$secs"
    b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    echo $(((b - a) * 100 / ($(getconf CLK_TCK) * secs)))
}

# From the title card into a game under way: leaves the card, chooses
# "Play" and starts play in the ready state.
start_play() {
    leave_title_card "$1"
    press "$1" Return  # "Play"
    sleep 1.5
    press "$1" Return  # start
}

# The Game Over screen: the frozen frame darkened to deep blue (the rock of
# the left wall too) under the yellow title.
game_over_shown() {
    local wall
    wall=$(convert "$(region "$1" 60x200+0+200)" -colorspace Gray -format '%[fx:int(mean*100)]' info:)
    [ "$wall" -le 15 ] && [ "$(yellow_pixels "$(region "$1" 300x60+250+40)")" -ge 400 ]
}

# The main menu's highlighted item in a 1x window's shot: 0 "Play" to
# 4 "Quit", or -1 when none is.
menu_item() {
    local i
    for i in 0 1 2 3 4; do
        [ "$(yellow_pixels "$(region "$1" 200x30+300+$((367 + 35 * i)))")" -ge 100 ] && { echo "$i"; return; }
    done
    echo -1
}

# Walks the main menu to item $2 a press at a time, looking after each, so a
# press a busy machine takes twice does not end on the wrong screen.
menu_to() {
    local win=$1 want=$2 at
    for _ in $(seq 12); do
        at=$(menu_item "$(window_shot "$win" menu-probe)")
        [ "$at" -eq "$want" ] && return 0
        if [ "$at" -lt 0 ]; then
            sleep 0.5
        elif [ "$at" -lt "$want" ]; then
            press "$win" Down
        else
            press "$win" Up
        fi
    done
    return 1
}

# Loses the game under way against the left wall, where the bubble is hurt
# again after every grace, and waits (up to a minute) for Game Over.
lose_against_wall() {
    local win=$1 over=""
    xdotool keydown Left
    for _ in $(seq 60); do
        sleep 1
        if game_over_shown "$(window_shot "$win" probe)"; then over=1; break; fi
    done
    xdotool keyup Left
    [ -n "$over" ] || fail "the game was never lost"
}
