# Builds the game's libraries for the web with Debian's emscripten, static,
# into $PREFIX: Allegro's core (no drivers: the game brings its own for the
# page), from Debian's own source package. A library is built
# again only when its source, our files for it (scripts/web/NAME-*), the
# flags or emscripten change.
# Sourced by web.sh, which sets ROOT, OUT, PREFIX and JOBS.

PATCHES="$ROOT/scripts/web"
source "$ROOT/scripts/debian-sources.sh"
DEPS_STAMP_FILES=("$DEPS_WORK/toolchain.txt")

# Every library's flags: fast code, assertions off, as a Release build has.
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
    # One object per source, named after its path (src/c/cmisc.c: c_cmisc.o),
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

build_deps() {
    fetch_sources allegro4.4
    mkdir -p "$PREFIX" "$DEPS_WORK"
    # What every library was built with, for the stamps: a new emscripten or
    # other flags build them all again.
    { emcc --version | head -1; echo "$WEB_CFLAGS"; } > "$DEPS_WORK/toolchain.txt"
    allegro_dep
}
