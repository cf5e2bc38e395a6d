#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and sound
# tests, the end-to-end tests of the real game under Xvfb, the unit tests
# again built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# Windows build's tests under Wine (windows.sh test).
source "$(dirname "$0")/scripts/setup.sh" test

cd "$BUILD"
ctest --output-on-failure

SAN="$ROOT/build-sanitize"
cmake -S "$ROOT" -B "$SAN" -DCMAKE_BUILD_TYPE=Debug -DWOBBIN_SANITIZE=ON -DWOBBIN_E2E=OFF \
    -DWOBBIN_BENCH=OFF \
    -DWOBBIN_DATA=OFF -DWOBBIN_DATA_FILE="$BUILD/data/wobbin.dat" >/dev/null
cmake --build "$SAN" -j"$(nproc)"
cd "$SAN"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure

bash "$ROOT/windows.sh" test
