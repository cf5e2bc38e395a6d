#!/usr/bin/env bash
# The screens tool built with emscripten and run under node draws every
# screen of the game exactly as the Linux build's does, pixel for pixel: the
# same code, the same data file and the same random numbers on both.
# Arguments: the web build's wobbin_screens.js, wobbin.dat, the Linux build's
# wobbin_screens.
set -u
WEB_SCREENS=$(readlink -f "$1")
WOBBIN_DAT=$(readlink -f "$2")
LINUX_SCREENS=$(readlink -f "$3")
ARTIFACTS=${WOBBIN_E2E_ARTIFACTS:-$(dirname "$WEB_SCREENS")/../e2e-artifacts}
WORK=$(mktemp -d /tmp/wobbin-web-screens.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL [test_web_screens]: $*" >&2
    exit 1
}
mkdir -p "$ARTIFACTS"

"$LINUX_SCREENS" "$WOBBIN_DAT" "$WORK/linux" >"$WORK/linux.log" 2>&1 ||
    fail "the Linux screens tool failed: $(cat "$WORK/linux.log")"
node --no-experimental-fetch "$WEB_SCREENS" "$WOBBIN_DAT" "$WORK/web" >"$WORK/web.log" 2>&1 ||
    fail "the web screens tool failed: $(cat "$WORK/web.log")"

[ "$(ls "$WORK/web")" = "$(ls "$WORK/linux")" ] ||
    fail "other screens: web $(ls "$WORK/web" | tr '\n' ' '), Linux $(ls "$WORK/linux" | tr '\n' ' ')"
count=0
for shot in "$WORK/linux"/*.png; do
    name=$(basename "$shot")
    cp "$WORK/web/$name" "$ARTIFACTS/test_web_screens-$name"
    differing=$(compare -metric AE "$shot" "$WORK/web/$name" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "$name: $differing pixels differ from Linux's"
    count=$((count + 1))
done
[ "$count" -ge 14 ] || fail "only $count screens"
echo "$count screens equal Linux's"
echo "PASS [test_web_screens]"
