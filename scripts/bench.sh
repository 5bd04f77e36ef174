#!/usr/bin/env bash
# Builds the game in Release (build-bench/) and measures it against its performance budgets:
# the benchmarks of bench/ (frames, start-up textures, photo cache, puzzle generation), the
# start-up of the real game under Xvfb, the headless bot run, memory under Xvfb and the
# executable's size. Prints one table; every figure is the median of several runs.
#   scripts/bench.sh                 everything, 5 runs each
#   scripts/bench.sh --runs 3        fewer runs
#   scripts/bench.sh --only startup  one part: bench, startup, headless, memory, size
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/need_packages.sh build-essential cmake ninja-build pkg-config libsdl2-dev libstb-dev \
  libbenchmark-dev xvfb xdotool imagemagick
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=OFF -DVOK_BENCH=ON >/dev/null
cmake --build build-bench -j4 --target vok-mirdal game_bench >&2
cc -O2 -Wall -shared -fPIC -o build-bench/first_frame_shim.so bench/first_frame_shim.c -ldl
exec /usr/bin/python3 bench/measure.py build-bench "$@"
