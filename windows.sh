#!/usr/bin/env bash
# Cross-builds Wobbin for 64-bit Windows on Debian and packs it:
# build-windows/wobbin-<version>-windows-x64.zip. Installs what is missing,
# builds the libraries once (cached in build-windows/), and takes the data
# file and the icon from the Linux build in build/.
# With "test" it also cross-builds the unit tests and the screens tool and
# runs every Windows test under Wine.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")" && pwd)
OUT="$ROOT/build-windows"
PREFIX="$OUT/deps"
TOOLCHAIN="$ROOT/scripts/windows/mingw-w64.cmake"
LINUX="$ROOT/build"
JOBS=$(( $(nproc) < 2 ? $(nproc) : 2 ))
testing=OFF
[ "${1:-}" = test ] && testing=ON

source "$ROOT/scripts/install.sh"
source "$ROOT/scripts/packages.sh"
# The Linux build's tools (the data file, the icon) need what play.sh does;
# nlohmann/json's headers serve the Windows build too.
install_missing "${LINUX_BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev googletest wine wine64 zip patch xz-utils bzip2

source "$ROOT/scripts/windows/deps.sh"
build_deps

# The data file and the icon, drawn by the Linux tools.
if [ ! -f "$LINUX/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$LINUX" -DCMAKE_BUILD_TYPE=Release -DWOBBIN_TESTS=OFF -DWOBBIN_BENCH=OFF >/dev/null
fi
linux_targets=(wobbin_data wobbin_icons)
# The board test sends a run from Wine to the Linux build's board server.
[ $testing = ON ] && linux_targets+=(wobbin_screens wobbin-board)
cmake --build "$LINUX" -j"$JOBS" --target "${linux_targets[@]}"

GAME="$OUT/game"
cmake -S "$ROOT" -B "$GAME" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DWOBBIN_WINDOWS_PREFIX="$PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DWOBBIN_DATA=OFF -DWOBBIN_BENCH=OFF -DWOBBIN_E2E=$testing \
    -DWOBBIN_TESTS=$testing -DWOBBIN_DATA_FILE="$LINUX/data/wobbin.dat" -DWOBBIN_LINUX_BUILD="$LINUX" \
    -DWOBBIN_ICON_FILE="$LINUX/icons/wobbin.ico" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/scripts/windows/wine-run.sh" >/dev/null
cmake --build "$GAME" -j"$JOBS"

# The zip: the program (stripped), its data, a short README and the licences.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$GAME/CMakeCache.txt")
name="wobbin-$version-windows-x64"
stage="$OUT/zip/$name"
rm -rf "$OUT/zip" && mkdir -p "$stage/data"
x86_64-w64-mingw32-strip -o "$stage/wobbin.exe" "$GAME/wobbin.exe"
cp "$LINUX/data/wobbin.dat" "$stage/data/"
sed "s/@VERSION@/$version/" "$ROOT/dist/windows/README.txt.in" > "$stage/README.txt"
# The Debian package's copyright file with the zip's own paths, and a word on
# what the program holds besides our code.
awk -v program="$ROOT/dist/windows/copyright-program" '
    $0 == "Files: usr/share/games/wobbin/wobbin.dat" {
        while ((getline line < program) > 0) print line
        print ""
        print "Files: data/wobbin.dat"
        next
    }
    { print }' "$ROOT/dist/copyright" > "$stage/COPYRIGHT.txt"
# The licences of the libraries linked into the program, from their sources.
mkdir -p "$stage/licences"
cp "$DEPS_WORK/allegro-src/docs/txt/license.txt" "$stage/licences/allegro.txt"
cp "$DEPS_WORK/ogg-src/COPYING" "$stage/licences/libogg.txt"
cp "$DEPS_WORK/vorbis-src/COPYING" "$stage/licences/libvorbis.txt"
json_licence > "$stage/licences/nlohmann-json.txt"
# Text files with Windows' line ends, for Notepad.
find "$stage" -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +
rm -f "$OUT/$name.zip"
(cd "$OUT/zip" && TZ=UTC zip -qrX "$OUT/$name.zip" "$name")
echo "Wrote $OUT/$name.zip ($(du -k "$OUT/$name.zip" | cut -f1) KiB)"

if [ $testing = ON ]; then
    install_missing xvfb xauth x11-utils xdotool imagemagick procps curl jq iproute2
    cd "$GAME"
    ctest --output-on-failure
fi
