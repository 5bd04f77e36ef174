#!/usr/bin/env bash
# Makes the README's screenshots in docs/ from the game's headless modes:
# the title screen, the map, the map with a dialog open, and a puzzle in progress.
# Usage: scripts/make_screenshots.sh [path/to/vok-mirdal]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/vok-mirdal}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export HOME=$out
"$game" --titelbillede "$out/title.bmp"
cat > "$out/results.txt" <<'R'
rekord 0 150 0 41820 Ida
rekord 3 48 0 9240 Bo
rekord 5 24 0 5880 Vok
rekord 5 24 1 6410 Ida
rekord 5 24 2 7001 Mads
rekord 11 12 0 2400 Ane
rekord 26 96 0 30000 Lise
rekord 40 24 0 7300 Bo
rekord 61 12 0 3100 Ida
rekord 77 150 0 52000 Mads
vok 590 295
R
MIRDAL_RESULTATER="$out/results.txt" "$game" --kortbillede "$out/map.bmp"
"$game" --test 1300 --bot --sted 7 --brikker 96 --ud "$out" >/dev/null
mkdir -p docs
convert "$out/title.bmp" -strip -define png:exclude-chunk=date,time docs/title.png
convert "$out/map.bmp" -strip -define png:exclude-chunk=date,time docs/map.png
convert "$out/map.bmp.valg.bmp" -strip -define png:exclude-chunk=date,time docs/dialog.png
convert "$out/f01299.bmp" -strip -define png:exclude-chunk=date,time docs/puzzle.png
echo "docs/title.png docs/map.png docs/dialog.png docs/puzzle.png"
