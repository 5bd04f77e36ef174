#!/usr/bin/env bash
# Plays the game in a real window under Xvfb, driven by xdotool (see play.py for the steps).
# Installs the tools it needs when they are missing. Without --game it builds and plays
# build/vok-mirdal. The long play-through of a 150-piece puzzle:
#     tests/xplay/play.sh --pieces 150
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bash "$root/scripts/need_packages.sh" xvfb xdotool imagemagick x11-utils x11-xkb-utils evilwm \
  python3 python3-numpy python3-pil
args=("$@")
if [[ " $* " != *" --game "* ]]; then
  if [ ! -x "$root/build/vok-mirdal" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$root/build" --target vok-mirdal
  args+=(--game "$root/build/vok-mirdal")
fi
exec /usr/bin/python3 "$here/play.py" --source "$root" "${args[@]}"
