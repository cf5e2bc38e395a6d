#!/usr/bin/env bash
# The install: `cmake --install` into a temporary prefix puts every file of
# the plain layout in place (none of the Debian package's own), with a valid
# menu entry and an AppStream entry that appstreamcli passes and whose
# launchable is that menu entry; the installed game, started by a player who cannot write the prefix
# from another folder, shows its title card, says in one line that it has no
# sound device, and after a setting changed on its command line and a clean
# quit keeps high.dat in the player's data folder, writing nothing under the
# prefix. A writable copy of the install keeps high.dat beside its data file.
source "$(dirname "$0")/lib.sh" "$@"

BUILD_DIR=$(dirname "$WOBBIN_BIN")
PREFIX="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"

ID=org.example.wobbin
for f in bin/wobbin share/wobbin/data/wobbin.dat share/applications/$ID.desktop \
    share/metainfo/$ID.metainfo.xml share/man/man6/wobbin.6 \
    share/icons/hicolor/{32x32,64x64,128x128}/apps/wobbin.png; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
for f in games share/games share/doc share/man/man6/wobbin.6.gz; do
    [ ! -e "$PREFIX/$f" ] || fail "the plain install has the package's $f"
done
[ -x "$PREFIX/bin/wobbin" ] || fail "bin/wobbin is not executable"
cmp -s "$WOBBIN_DAT" "$PREFIX/share/wobbin/data/wobbin.dat" || fail "the installed data file differs"
for size in 32 64 128; do
    got=$(identify -format '%wx%h %[channels]' "$PREFIX/share/icons/hicolor/${size}x${size}/apps/wobbin.png")
    [ "$got" = "${size}x${size} srgba" ] || fail "the ${size}px icon is $got"
done
desktop-file-validate "$PREFIX/share/applications/$ID.desktop" || fail "the desktop entry is not valid"
metainfo="$PREFIX/share/metainfo/$ID.metainfo.xml"
appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "the AppStream entry is not valid"
# With the installed tree: the id is the file's name, the launchable is the
# installed menu entry.
appstreamcli validate-tree --no-net --strict --pedantic "$PREFIX" ||
    fail "the AppStream entry does not fit the installed files"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$metainfo" ||
    fail "the AppStream entry does not launch the menu entry"
for tag in name summary description content_rating screenshots releases; do
    grep -q "<$tag" "$metainfo" || fail "the AppStream entry has no $tag"
done
warnings=$(groff -man -ww -z "$PREFIX/share/man/man6/wobbin.6" 2>&1)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
groff -man -Tascii -P-bcou "$PREFIX/share/man/man6/wobbin.6" 2>/dev/null | grep -q -- "--fullscreen" ||
    fail "the manual page does not render its options"

# The player: nobody, with a HOME of its own and no sound device.
# Plays one start: title card, then a clean quit. run_once <screenshot name>
run_once() {
    local win
    win=$(wait_window 30 '^Wobbin$') || fail "$1: no game window; stderr: $(cat "$WORK/stderr")"
    wait_bright 30 800 200 || fail "$1: the title card never showed"
    screenshot "$1" >/dev/null
    leave_title_card "$win"
    quit_game "$win" || fail "$1: the game did not end"
    [ "$GAME_STATUS" -eq 0 ] || fail "$1: exit code $GAME_STATUS; stderr: $(cat "$WORK/stderr")"
}
windowed_flag() { od -An -tu4 -j435 -N4 "$1" | tr -d ' '; }
snapshot() { find "$1" -exec stat -c '%n %s %Y %a' {} + | sort; }

start_xvfb
new_home "$WORK/home"
player_can_write "$PREFIX/share/wobbin/data" && fail "the player can write the prefix, so the test proves nothing"
snapshot "$PREFIX" >"$WORK/prefix.before"
start_as_player "$PREFIX/bin/wobbin" "$WORK/home" --windowed
run_once installed-title-card

sound_line="wobbin: no sound device could be opened; playing without sound"
[ "$(cat "$WORK/stderr")" = "$sound_line" ] ||
    fail "the terminal shows more than the one line about sound: $(cat "$WORK/stderr")"
[ ! -s "$WORK/stdout" ] || fail "the game printed: $(cat "$WORK/stdout")"
scores="$WORK/home/.local/share/wobbin/high.dat"
[ -f "$scores" ] || fail "no high.dat in the player's data folder"
[ "$(stat -c %s "$scores")" -eq 439 ] || fail "high.dat is $(stat -c %s "$scores") bytes"
[ "$(windowed_flag "$scores")" = 1 ] || fail "--windowed was not remembered"
[ "$(stat -c %a "$WORK/home/.local/share/wobbin")" = 700 ] || fail "the player's folder is not private"
snapshot "$PREFIX" >"$WORK/prefix.after"
diff "$WORK/prefix.before" "$WORK/prefix.after" >&2 || fail "something under the prefix changed"

# A copy the player owns keeps its scores beside the data file.
cp -a "$PREFIX" "$WORK/copy"
chown -R nobody:nogroup "$WORK/copy"
new_home "$WORK/home2"
start_as_player "$WORK/copy/bin/wobbin" "$WORK/home2" --fullscreen
run_once copy-title-card
beside="$WORK/copy/share/wobbin/data/high.dat"
[ -f "$beside" ] || fail "no high.dat beside the copy's data file"
[ "$(windowed_flag "$beside")" = 0 ] || fail "--fullscreen was not remembered"
[ ! -e "$WORK/home2/.local" ] || fail "the copy wrote into the player's home"
echo "PASS [$E2E_NAME]"
