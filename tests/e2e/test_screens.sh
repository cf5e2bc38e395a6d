#!/usr/bin/env bash
# The screens tool renders every screen of the game from the real data file
# into 800x600 PNG files that are not blank, the ocean screens with the water
# and its creatures behind them; the contact sheet is a PNG too. The pictures
# committed in docs/screenshots/ are the same set, and every one the README
# and the AppStream entry show is there.
source "$(dirname "$0")/lib.sh" "$@"

BUILD_DIR=$(dirname "$WOBBIN_BIN")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SHOTS="$WORK/shots"
"$BUILD_DIR/tools/wobbin_screens" "$WOBBIN_DAT" "$SHOTS" >"$WORK/screens.log" 2>&1 ||
    fail "the screens tool failed: $(cat "$WORK/screens.log")"
for f in "$SHOTS"/*.png; do cp "$f" "$ARTIFACTS/$E2E_NAME-$(basename "$f")"; done

# Every screen; those over the ocean keep its blue water and its sprites.
ocean="menu options menu-beer-challenge ready play pause game-over high-scores beer-challenge"
others="title-card instructions name-entry win beer-unlocked"
for name in $ocean $others; do
    f="$SHOTS/$name.png"
    [ -f "$f" ] || fail "no $name.png; made: $(ls "$SHOTS")"
    size=$(identify -format '%wx%h' "$f")
    [ "$size" = 800x600 ] || fail "$name.png is $size"
    lit=$(bright_pixels "$f" 100)
    [ "$lit" -ge 1000 ] || fail "$name.png is blank ($lit bright pixels)"
done
for name in $ocean; do
    f="$SHOTS/$name.png"
    water=$(water_pixels "$f")
    colours=$(identify -format '%k' "$f")
    [ "$water" -ge 100000 ] && [ "$colours" -ge 200 ] ||
        fail "$name.png shows no ocean ($water water pixels, $colours colours)"
done
[ "$(ls "$SHOTS" | wc -l)" -eq "$(echo $ocean $others | wc -w)" ] || fail "unexpected pictures: $(ls "$SHOTS")"

"$BUILD_DIR/tools/wobbin_contact_sheet" "$WOBBIN_DAT" "$WORK/sheet.png" || fail "the contact sheet failed"
[ "$(identify -format '%m' "$WORK/sheet.png")" = PNG ] || fail "the contact sheet is no PNG"

# The committed pictures: the same set, each a picture of the same size.
for f in "$SHOTS"/*.png "$WORK/sheet.png"; do
    name=$(basename "$f")
    [ "$name" = sheet.png ] && name=contact-sheet.png
    committed="$ROOT/docs/screenshots/$name"
    [ -f "$committed" ] || fail "docs/screenshots/$name is missing: run the screenshots target"
    [ "$(identify -format '%wx%h' "$committed")" = "$(identify -format '%wx%h' "$f")" ] ||
        fail "docs/screenshots/$name has another size"
done
shown=$(grep -o 'docs/screenshots/[a-z-]*\.png' "$ROOT/README.md" | sort -u)
[ "$(echo "$shown" | grep -c .)" -ge 5 ] || fail "the README shows fewer than five screens"
listed=$(grep -o 'screenshots/[a-z-]*\.png</image>' "$ROOT/dist/org.example.wobbin.metainfo.xml" |
    sed 's|</image>||; s|^|docs/|')
[ -n "$listed" ] || fail "the AppStream entry lists no screenshots"
for f in $shown $listed; do
    [ -f "$ROOT/$f" ] || fail "$f is shown but not committed"
done
echo "PASS [$E2E_NAME]"
