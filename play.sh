#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (e.g. --sprog da).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/need_packages.sh build-essential cmake ninja-build pkg-config libsdl2-dev libstb-dev
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=OFF -DVOK_BENCH=OFF >/dev/null
cmake --build build --target vok-mirdal
exec ./build/vok-mirdal "$@"
