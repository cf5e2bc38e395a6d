# Installs the Debian packages that are missing and builds the game into
# build/ (the program with data/wobbin.dat beside it). Sourced by play.sh and
# test.sh; with "test" it also installs what the tests need.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

# dpkg-dev: Debian's hardening flags for the Release build (dpkg-buildflags).
# libcurl and nlohmann's JSON: the game's requests to a world table; the
# board server's libraries: libmicrohttpd, SQLite, libpq, OpenSSL's libcrypto.
packages=(g++ cmake make pkg-config liballegro4-dev libvorbis-dev libasound2-dev libfreetype-dev
    libpng-dev fonts-dejavu-core dpkg-dev libcurl4-openssl-dev nlohmann-json3-dev libmicrohttpd-dev
    libsqlite3-dev libpq-dev libssl-dev zlib1g-dev)
if [ "${1:-}" = test ]; then
    # file: cpack's Debian package with dpkg-shlibdeps; lintian checks that
    # package, appstream its AppStream entry. clang-14 and its runtimes
    # (libclang-rt-14-dev: libFuzzer and the sanitizers) build the fuzz targets.
    # curl, jq and PostgreSQL 15: the board's end-to-end tests.
    packages+=(libgtest-dev libbenchmark-dev xvfb xauth x11-utils xdotool imagemagick procps
        file desktop-file-utils groff-base lintian appstream clang-14 libclang-rt-14-dev
        curl jq postgresql-15)
fi

source "$ROOT/scripts/install.sh"
install_missing "${packages[@]}"

build_tests=OFF
[ "${1:-}" = test ] && build_tests=ON
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DWOBBIN_TESTS=$build_tests -DWOBBIN_BENCH=$build_tests >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
