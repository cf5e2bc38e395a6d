#!/usr/bin/env bash
# Builds Wobbin for the web with Debian's emscripten and packs it:
# build-web/wobbin-<version>-web.zip, a folder of static files any web
# server can host, index.html at its root. Installs what is missing, builds
# the libraries once (cached in build-web/), and takes the data file and the
# icon from the Linux build in build/.
#   bash web.sh          the zip (BOARD=URL: its games go to that world table)
#   bash web.sh serve    the zip, then serves it on 127.0.0.1 (PORT, 8080)
#   bash web.sh test     also builds the unit tests and the screens tool,
#                        and runs every web test: under node, and the page
#                        in Debian's headless Chromium
set -euo pipefail

ROOT=$(cd "$(dirname "$0")" && pwd)
OUT="$ROOT/build-web"
PREFIX="$OUT/deps"
LINUX="$ROOT/build"
JOBS=$(( $(nproc) < 2 ? $(nproc) : 2 ))
action=${1:-build}
case "$action" in
    build | serve | test) ;;
    *) echo "usage: bash web.sh [serve|test]" >&2; exit 2 ;;
esac
testing=OFF
[ "$action" = test ] && testing=ON

source "$ROOT/scripts/install.sh"
source "$ROOT/scripts/packages.sh"
# The Linux build's tools (the data file, the icon) need what play.sh does;
# nlohmann/json's headers serve the web build too.
packages=("${LINUX_BUILD_PACKAGES[@]}" emscripten nodejs zip patch xz-utils bzip2)
# GoogleTest's sources for the unit tests under node; Chromium for the page.
# Xvfb for the Linux program that replays what the page recorded.
[ $testing = ON ] && packages+=(googletest chromium procps unzip imagemagick xvfb xauth)
install_missing "${packages[@]}"
command -v npm >/dev/null || install_missing npm

source "$ROOT/scripts/web/deps.sh"
build_deps

# The data file and the icon, drawn by the Linux tools.
if [ ! -f "$LINUX/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$LINUX" -DCMAKE_BUILD_TYPE=Release -DWOBBIN_TESTS=OFF -DWOBBIN_BENCH=OFF >/dev/null
fi
linux_targets=(wobbin_data wobbin_icons)
# The board test plays the page served by the Linux build's wobbin-board.
[ $testing = ON ] && linux_targets+=(wobbin_screens wobbin wobbin-board)
cmake --build "$LINUX" -j"$JOBS" --target "${linux_targets[@]}"

# Node 20 runs emscripten's output only without its own fetch.
GAME="$OUT/game"
emcmake cmake -S "$ROOT" -B "$GAME" -DWOBBIN_WEB_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DWOBBIN_DATA=OFF -DWOBBIN_BENCH=OFF -DWOBBIN_TESTS=$testing -DWOBBIN_E2E=$testing \
    -DWOBBIN_DATA_FILE="$LINUX/data/wobbin.dat" -DWOBBIN_LINUX_BUILD="$LINUX" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$GAME" -j"$JOBS"

# The zip: the page with its manifest and service worker, the game's module,
# its data, the icons and the licences.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$GAME/CMakeCache.txt")
name="wobbin-$version-web"
stage="$OUT/zip/$name"
rm -rf "$OUT/zip" && mkdir -p "$stage/data" "$stage/licences"
cp "$ROOT/dist/web/index.html" "$ROOT/dist/web/page.js" "$ROOT/dist/web/wobbin.css" \
    "$ROOT/dist/web/manifest.webmanifest" "$stage/"
cp "$GAME/wobbin.js" "$GAME/wobbin.wasm" "$stage/"
cp "$LINUX/data/wobbin.dat" "$stage/data/"
cp "$LINUX/icons/128x128/wobbin.png" "$stage/"
mkdir -p "$stage/icons" && cp "$LINUX"/icons/web/*.png "$stage/icons/"
cp "$ROOT/dist/copyright" "$stage/COPYRIGHT.txt"
cp "$DEPS_WORK/allegro-src/docs/txt/license.txt" "$stage/licences/allegro.txt"
cp "$DEPS_WORK/ogg-src/COPYING" "$stage/licences/libogg.txt"
cp "$DEPS_WORK/vorbis-src/COPYING" "$stage/licences/libvorbis.txt"
# emscripten's own runtime and C and C++ libraries, built into wobbin.wasm.
cp /usr/share/doc/emscripten/copyright "$stage/licences/emscripten.txt"
json_licence > "$stage/licences/nlohmann-json.txt"
# A world table elsewhere (BOARD=URL bash web.sh): the page sends its games
# there, and may reach it (its Content-Security-Policy).
if [ -n "${BOARD:-}" ]; then
    [[ "$BOARD" =~ ^https?://[A-Za-z0-9.:-]+(/[A-Za-z0-9._~/-]*)?$ ]] ||
        { echo "BOARD must be the board's address, such as https://board.example/" >&2; exit 2; }
    board_url=${BOARD%/}/
    board_origin=$(echo "$board_url" | sed -E 's|^(https?://[^/]+)/.*|\1|')
    sed -i "s|^  var BOARD = '';\$|  var BOARD = '$board_url';|" "$stage/page.js"
    sed -i "s|connect-src 'self'|connect-src 'self' $board_origin|" "$stage/index.html"
    grep -q "^  var BOARD = '$board_url';\$" "$stage/page.js" && grep -q "connect-src 'self' $board_origin" "$stage/index.html" ||
        { echo "the page was not given the board" >&2; exit 1; }
fi
# The page's loading sign counts towards the bytes of the module and the
# data file.
bytes=$(( $(stat -c %s "$stage/wobbin.wasm") + $(stat -c %s "$stage/data/wobbin.dat") ))
sed -i "s|^  var DOWNLOAD_BYTES = 0;\$|  var DOWNLOAD_BYTES = $bytes;|" "$stage/page.js"
grep -q "^  var DOWNLOAD_BYTES = $bytes;\$" "$stage/page.js" ||
    { echo "page.js was not given the download's size" >&2; exit 1; }
# The service worker keeps every other file for playing offline: it gets
# their list with each one's SHA-256, and a version of the game's own and the
# first 16 hex digits of the SHA-256 of that list, so any change is a new one.
listing=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum)
files=$(echo "$listing" | awk '{ printf "%s\"%s\": \"%s\"", (NR > 1 ? ", " : ""), $2, $1 }')
build="$version-$(echo "$listing" | sha256sum | cut -c1-16)"
sed -e "s|^const VERSION = 'unbuilt';\$|const VERSION = '$build';|" \
    -e "s|^const FILES = {};\$|const FILES = {$files};|" "$ROOT/dist/web/sw.js" > "$stage/sw.js"
grep -q "^const VERSION = '$build';" "$stage/sw.js" && ! grep -q '^const FILES = {};' "$stage/sw.js" ||
    { echo "sw.js was not given the build's files" >&2; exit 1; }
rm -f "$OUT/$name.zip"
# index.html at the zip's root, as pages hosting HTML5 games want it.
(cd "$stage" && TZ=UTC zip -qrX "$OUT/$name.zip" .)
echo "Wrote $OUT/$name.zip ($(du -k "$OUT/$name.zip" | cut -f1) KiB)"

case "$action" in
    serve)
        exec node "$ROOT/scripts/web/serve.js" "$stage" "${PORT:-8080}"
        ;;
    test)
        # The tests' own npm packages, at the versions of their lock file.
        (cd "$ROOT/tests/e2e/web" && npm ci --no-audit --no-fund --loglevel=error)
        cd "$GAME"
        WOBBIN_WEB_ZIP="$OUT/$name.zip" ctest --output-on-failure
        ;;
esac
