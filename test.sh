#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and sound
# tests, the end-to-end tests of the real game under Xvfb, the unit tests
# again built with AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz
# target for 30 seconds from its seed corpus, then the Windows build's tests
# under Wine (windows.sh test) and the web build's under node and in
# headless Chromium (web.sh test).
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

# The fuzz targets, built with clang's libFuzzer and the same sanitizers; the
# high-score screen's target draws with the data file built above.
FUZZ="$ROOT/build-fuzz"
cmake -S "$ROOT" -B "$FUZZ" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWOBBIN_FUZZ=ON -DWOBBIN_TESTS=OFF -DWOBBIN_BENCH=OFF \
    -DWOBBIN_DATA=OFF -DWOBBIN_DATA_FILE="$BUILD/data/wobbin.dat" >/dev/null
cmake --build "$FUZZ" -j"$(nproc)"
bash "$ROOT/tests/fuzz/run.sh" "$FUZZ" 30

bash "$ROOT/windows.sh" test

bash "$ROOT/web.sh" test
