#!/usr/bin/env bash
# Builds the game and runs every test: the suite in a normal build and again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/need_packages.sh build-essential cmake ninja-build pkg-config libsdl2-dev libstb-dev \
  libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils x11-xkb-utils evilwm \
  python3 python3-numpy python3-pil clang libclang-rt-14-dev valgrind appstream man-db
jobs=$(nproc)
passed=0
failed=0
step() {  # runs one step of the test command and counts it
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
step ctest --test-dir build -j "$jobs" --output-on-failure
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOK_SANITIZE=ON -DVOK_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
step ctest --test-dir build-asan -j "$jobs" --output-on-failure
unset ASAN_OPTIONS UBSAN_OPTIONS
step bash scripts/fuzz.sh 3
# One line for the whole run: the normal suite, the sanitizer suite and the fuzz targets.
echo "test suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
