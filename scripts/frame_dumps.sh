#!/usr/bin/env bash
# Renders a fixed set of headless runs of BINARY into OUTDIR and lists every output file
# with its sha256 in OUTDIR/sha256.txt, so two builds can be compared byte for byte:
#
#   scripts/frame_dumps.sh build-a/vok-mirdal /tmp/dumps-a
#   scripts/frame_dumps.sh build-b/vok-mirdal /tmp/dumps-b
#   diff /tmp/dumps-a/sha256.txt /tmp/dumps-b/sha256.txt && echo identical
#
# The runs: the bot solving all five piece counts (every FRAME_DUMP_EVERY-th frame, 45 unless
# set, through the walk, generation, dragging and the whole completion), a finished time
# stored under a name (MIRDAL_NAVN) with the map's list afterwards, the title, map and
# dialog pictures in all 32 languages and with the Russian-locale banner, the map pictures
# with a results file, and the sound test. The summary line of each run is kept as
# stdout.txt. The title appears at one tick only (31, as the picture mode draws it): the
# headless runs never show the title at any other tick. About 1.6 GB and 20 s.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BINARY OUTDIR" >&2
  exit 2
fi
binary=$(realpath "$1")
out=$2
every=${FRAME_DUMP_EVERY:-45}
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# A clean environment: no locale, no display, a HOME that is thrown away afterwards.
game() {
  env -i PATH=/usr/bin:/bin HOME="$home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@"
}

# name, piece count, place (1..100), frames, language
bot_runs=(
  "bot12   12   1 1200 en"
  "bot24   24  27 1600 da"
  "bot48   48  62 2400 ar"
  "bot96   96 100 4000 ja"
  "bot150 150  45 5600 en"
)
for run in "${bot_runs[@]}"; do
  read -r name pieces place frames language <<<"$run"
  mkdir -p "$out/$name"
  game MIRDAL_HVER="$every" "$binary" --test "$frames" --bot --brikker "$pieces" --sted "$place" \
    --sprog "$language" --ud "$out/$name" >"$out/$name/stdout.txt"
done

# A finished 24-piece puzzle whose time is stored under a name with letters beyond ASCII:
# the name entry frames, then the map with the place's list and the new entry marked.
mkdir -p "$out/name"
game MIRDAL_HVER=10 MIRDAL_NAVN="Åse Ørn" "$binary" --test 1000 --bot --brikker 24 --sted 8 \
  --sprog de --ud "$out/name" >"$out/name/stdout.txt"

# Title, map and dialog in every language, and the title with the Russian-locale banner.
for language in da sv nb fi is en de nl fr it es pt pt_BR pl cs hu ro el tr uk he ar fa ur hi bn th \
  vi id ko ja zh ru; do
  mkdir -p "$out/pictures"
  game "$binary" --sprog "$language" --titelbillede "$out/pictures/title_$language.bmp" \
    --kortbillede "$out/pictures/map_$language.bmp" >"$out/pictures/stdout_$language.txt"
done

# The map with best times in every piece-count column, a done marker for each level and the
# mascot moved; the dialog opens on place 5, which has a full list.
results="$home/resultater.txt"
{
  for place in 0 4 5 12 33 61 77 99; do
    for count in 12 24 48 96 150; do
      if [ $(((place + count) % 4)) -ne 0 ] || [ "$place" -eq 5 ]; then
        echo "rekord $place $count 0 $((1000 + place * 37 + count)) Ida"
      fi
    done
  done
  for k in 1 2 3 4; do echo "rekord 5 24 $k $((2000 + k * 611)) Spiller $k"; done
  echo "sted 40 48 7777"
  echo "vok 300 420"
} >"$results"
for language in en da ar ja; do
  mkdir -p "$out/results"
  game MIRDAL_RESULTATER="$results" "$binary" --sprog "$language" \
    --kortbillede "$out/results/map_$language.bmp" >"$out/results/stdout_$language.txt"
done

# All five tunes, 12 s each.
mkdir -p "$out/sound"
game MIRDAL_LYDPROEVE="$out/sound/tunes.raw" "$binary" --sprog en >"$out/sound/stdout.txt"

(cd "$out" && find . -type f ! -name sha256.txt | LC_ALL=C sort | xargs sha256sum >sha256.txt)
echo "$(wc -l <"$out/sha256.txt") files listed in $out/sha256.txt"
