# Cross-builds the game's libraries for 64-bit Windows, static, into
# $PREFIX: Allegro, libogg and libvorbis (and zlib and libpng for the screens
# tool), each from Debian's own source package with our patches. A library
# is built again only when its source or our patches for it change.
# Sourced by windows.sh, which sets ROOT, OUT, PREFIX and TOOLCHAIN.

PATCHES="$ROOT/scripts/windows"
DEPS_STAMP_FILES=("$TOOLCHAIN")
source "$ROOT/scripts/debian-sources.sh"

cmake_dep() {  # cmake_dep NAME PACKAGE [CMAKE OPTION]...
    local name=$1 package=$2
    shift 2
    up_to_date "$name" "$package" && return 0
    echo "Cross-building $name"
    local tree
    tree=$(unpack "$name" "$package")
    rm -rf "$DEPS_WORK/$name"
    cmake -S "$tree" -B "$DEPS_WORK/$name" -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DWOBBIN_WINDOWS_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" >"$DEPS_WORK/$name.log" 2>&1 ||
        { tail -30 "$DEPS_WORK/$name.log"; return 1; }
    cmake --build "$DEPS_WORK/$name" -j"$JOBS" --target install >>"$DEPS_WORK/$name.log" 2>&1 ||
        { tail -30 "$DEPS_WORK/$name.log"; return 1; }
    mark_built "$name" "$package"
}

build_deps() {
    fetch_sources allegro4.4 libogg libvorbis zlib libpng1.6
    mkdir -p "$PREFIX" "$DEPS_WORK"
    cmake_dep allegro allegro4.4 -DSHARED=OFF -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF \
        -DWANT_JPGALLEG=OFF -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF
    cmake_dep ogg libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
    cmake_dep vorbis libvorbis -DBUILD_TESTING=OFF
    # zlib's own build makes a DLL too: its sources go into a static library
    # directly, as its plain makefile would.
    if ! up_to_date zlib zlib; then
        echo "Cross-building zlib"
        local tree
        tree=$(unpack zlib zlib)
        (
            cd "$tree"
            for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
                inftrees trees uncompr zutil; do
                x86_64-w64-mingw32-gcc-posix -O2 -c "$c.c" -o "$c.o"
            done
            x86_64-w64-mingw32-ar rcs libz.a ./*.o
        ) >"$DEPS_WORK/zlib.log" 2>&1 || { tail -30 "$DEPS_WORK/zlib.log"; return 1; }
        mkdir -p "$PREFIX/lib" "$PREFIX/include"
        cp "$tree/libz.a" "$PREFIX/lib/"
        cp "$tree/zlib.h" "$tree/zconf.h" "$PREFIX/include/"
        mark_built zlib zlib
    fi
    cmake_dep png libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}
