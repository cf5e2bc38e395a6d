# Builds the game's libraries for the web with Debian's emscripten, static,
# into $PREFIX: Allegro's core (no drivers: the game brings its own for the
# page), libogg, libvorbis with vorbisfile, and zlib and libpng for the
# screens tool, each from Debian's own source package. A library is built
# again only when its source, our files for it (scripts/web/NAME-*), the
# flags or emscripten change.
# Sourced by web.sh, which sets ROOT, OUT, PREFIX and JOBS.

PATCHES="$ROOT/scripts/web"
source "$ROOT/scripts/debian-sources.sh"
DEPS_STAMP_FILES=("$DEPS_WORK/toolchain.txt")

# Every library's flags: fast code with assertions off. -O3 drew and decoded
# no faster than -O2 here, in a larger program.
WEB_CFLAGS="-O2 -DNDEBUG"

# Debian's emscripten finds its JavaScript tools (acorn) among Debian's
# Node modules only through NODE_PATH; without it optimised links fail.
export NODE_PATH=/usr/share/nodejs

# Allegro's CMake knows no emscripten, so its core is compiled directly: the
# portable C sources with the C blitters, and its Unix file routines, with
# our two platform headers in place of the ones its CMake would write.
allegro_dep() {
    up_to_date allegro allegro4.4 && return 0
    echo "Building allegro for the web"
    local tree objects="$DEPS_WORK/allegro"
    tree=$(unpack allegro allegro4.4)
    rm -rf "$objects" && mkdir -p "$objects"
    cp "$PATCHES/allegro-alplatf.h" "$tree/include/allegro/platform/alplatf.h"
    cp "$PATCHES/allegro-alunixac.h" "$tree/include/allegro/platform/alunixac.h"
    # One object per source, named after its path (src/c/cmisc.c: c_cmisc.c.o),
    # JOBS at a time.
    (
        cd "$tree" &&
            printf '%s\n' src/*.c src/c/*.c src/misc/ccolconv.c src/misc/colconv.c src/unix/ufile.c |
            xargs -P "$JOBS" -n 1 bash -c 'o=${3#src/}; emcc $1 -DALLEGRO_SRC -Iinclude -c "$3" -o "$2/${o//\//_}.o"' \
                compile "$WEB_CFLAGS" "$objects" &&
            emar rcs "$objects/liballeg.a" "$objects"/*.o
    ) >"$DEPS_WORK/allegro.log" 2>&1 || { tail -30 "$DEPS_WORK/allegro.log"; return 1; }
    # The headers as Allegro's own install lays them out, the internal ones
    # too: the game's drivers for the page are written against aintern.h.
    mkdir -p "$PREFIX/lib" "$PREFIX/include"
    cp "$objects/liballeg.a" "$PREFIX/lib/"
    rm -rf "$PREFIX/include/allegro"
    cp "$tree/include/allegro.h" "$PREFIX/include/"
    (cd "$tree/include" && find allegro \( -name '*.h' -o -name '*.inl' \) -exec cp --parents {} "$PREFIX/include/" \;)
    mark_built allegro allegro4.4
}

cmake_dep() {  # cmake_dep NAME PACKAGE [CMAKE OPTION]...
    local name=$1 package=$2
    shift 2
    up_to_date "$name" "$package" && return 0
    echo "Building $name for the web"
    local tree
    tree=$(unpack "$name" "$package")
    rm -rf "$DEPS_WORK/$name"
    emcmake cmake -S "$tree" -B "$DEPS_WORK/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS_RELEASE="$WEB_CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" \
        >"$DEPS_WORK/$name.log" 2>&1 || { tail -30 "$DEPS_WORK/$name.log"; return 1; }
    cmake --build "$DEPS_WORK/$name" -j"$JOBS" --target install >>"$DEPS_WORK/$name.log" 2>&1 ||
        { tail -30 "$DEPS_WORK/$name.log"; return 1; }
    mark_built "$name" "$package"
}

build_deps() {
    fetch_sources allegro4.4 libogg libvorbis zlib libpng1.6
    mkdir -p "$PREFIX" "$DEPS_WORK"
    # What every library was built with, for the stamps: a new emscripten or
    # other flags build them all again.
    { emcc --version | head -1; echo "$WEB_CFLAGS"; } > "$DEPS_WORK/toolchain.txt"
    allegro_dep
    cmake_dep ogg libogg -C "$PATCHES/ogg-type-sizes.cmake" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
    cmake_dep vorbis libvorbis -DBUILD_TESTING=OFF
    # zlib's own configure knows emscripten's compiler as any other, and says
    # so in the zconf.h it installs (unistd.h, a 64-bit z_off_t).
    if ! up_to_date zlib zlib; then
        echo "Building zlib for the web"
        local tree
        tree=$(unpack zlib zlib)
        (
            cd "$tree" &&
                CFLAGS="$WEB_CFLAGS" emconfigure ./configure --static --prefix="$PREFIX" &&
                emmake make -j"$JOBS" install
        ) >"$DEPS_WORK/zlib.log" 2>&1 || { tail -30 "$DEPS_WORK/zlib.log"; return 1; }
        mark_built zlib zlib
    fi
    cmake_dep png libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}
