#!/usr/bin/env bash
# The screens tool built for Windows and run under Wine draws every screen
# of the game exactly as the Linux build's does, pixel for pixel: the same
# code, the same data file and the same random numbers on both.
# Arguments: wobbin.exe, wobbin.dat, the Linux build's wobbin_screens.
source "$(dirname "$0")/wine.sh" "$@"

LINUX_SCREENS=$(readlink -f "$3")
WINDOWS_SCREENS="$(dirname "$WOBBIN_BIN")/tools/wobbin_screens.exe"
"$LINUX_SCREENS" "$WOBBIN_DAT" "$WORK/linux" >"$WORK/linux.log" 2>&1 ||
    fail "the Linux screens tool failed: $(cat "$WORK/linux.log")"
(cd "$WORK" && "$WINE_RUN" "$WINDOWS_SCREENS" "$WOBBIN_DAT" "$WORK/windows") >"$WORK/windows.log" 2>&1 ||
    fail "the Windows screens tool failed: $(cat "$WORK/windows.log")"

[ "$(ls "$WORK/windows")" = "$(ls "$WORK/linux")" ] ||
    fail "other screens: Windows $(ls "$WORK/windows" | tr '\n' ' '), Linux $(ls "$WORK/linux" | tr '\n' ' ')"
count=0
for shot in "$WORK/linux"/*.png; do
    name=$(basename "$shot")
    cp "$WORK/windows/$name" "$ARTIFACTS/$E2E_NAME-$name"
    differing=$(compare -metric AE "$shot" "$WORK/windows/$name" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "$name: $differing pixels differ from Linux's"
    count=$((count + 1))
done
[ "$count" -ge 14 ] || fail "only $count screens"
echo "$count screens equal Linux's"
echo "PASS [$E2E_NAME]"
