# Installs the Debian packages that are missing and builds the game into
# build/ (the program with data/wobbin.dat beside it). Sourced by play.sh and
# test.sh; with "test" it also installs what the tests need.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

source "$ROOT/scripts/packages.sh"
packages=("${LINUX_BUILD_PACKAGES[@]}")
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
