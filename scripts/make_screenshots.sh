#!/usr/bin/env bash
# Makes the pictures in docs/ from the game's headless modes, so docs/ always shows the game
# as it is: the README's screenshots (the title screen, the map, the map with a dialog open,
# the same dialog with two puzzles under way, a puzzle in progress) and docs/title_screens.jpg, the title screen in all 32 languages on
# one sheet (4 x 8, in the game's language order, half size). The same game gives the same
# bytes. Needs ImageMagick. Usage: scripts/make_screenshots.sh [path/to/vok-mirdal]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/vok-mirdal}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export HOME=$out
png() {  # BMP to PNG without the time stamps ImageMagick would write
  convert "$1" -strip -define png:exclude-chunk=date,time "$2"
}

# -- the README's screenshots -------------------------------------------------------------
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
# Two puzzles under way at the dialog's place (Vægtertårnet, place 5): 17 of 24 and 37 of 96
# pieces laid. The picture shows only how many are laid; the rest is any valid puzzle.
/usr/bin/python3 - "$out/kept.txt" <<'K'
import sys
def puzzle(place, count, cols, rows, laid, clock):
    lines = ["puslespil %d %d %d 0 0" % (place, count, clock)]
    tab = lambda i: "%x%s%x" % (i * 2654435761 % 0x7fffffff, "+-"[i % 2], i * 40503 % 0x7fffffff)
    lines += ["vandret %d %d %d %s" % (place, count, r, " ".join(tab(r * cols + c) for c in range(cols)))
              for r in range(1, rows)]
    lines += ["lodret %d %d %d %s" % (place, count, r, " ".join(tab(r * cols + c) for c in range(1, cols)))
              for r in range(rows)]
    piece = lambda i: str(i) if i < laid else "%d,%d,%d" % (10 + 7 * i, 520 + i % 9, i)
    lines += ["brikker %d %d %d %s" % (place, count, r, " ".join(piece(r * cols + c) for c in range(cols)))
              for r in range(rows)]
    lines.append("orden %d %d %s" % (place, count, " ".join(str(i) for i in range(count))))
    return "".join(l + "\n" for l in lines)
with open(sys.argv[1], "w") as f:
    f.write(puzzle(5, 24, 6, 4, 17, 9000) + puzzle(5, 96, 12, 8, 37, 41000))
K
MIRDAL_RESULTATER="$out/results.txt" MIRDAL_IGANG="$out/kept.txt" "$game" --kortbillede "$out/kept.bmp"
"$game" --test 1300 --bot --sted 7 --brikker 96 --ud "$out" >/dev/null
mkdir -p docs
png "$out/title.bmp" docs/title.png
png "$out/map.bmp" docs/map.png
png "$out/map.bmp.valg.bmp" docs/dialog.png
png "$out/kept.bmp.valg.bmp" docs/dialog_kept.png
png "$out/f01299.bmp" docs/puzzle.png

# -- the title screen in every language ---------------------------------------------------
codes="da sv nb fi is en de nl fr it es pt pt_BR pl cs hu ro el tr uk he ar fa ur hi bn th vi id ko ja zh"
tiles=()
i=0
for code in $codes; do
  tile=$(printf '%s/sheet_%02d_%s' "$out" $i "$code")
  "$game" --titelbillede "$tile.bmp" --sprog "$code"
  png "$tile.bmp" "$tile.png"
  tiles+=("$tile.png")
  i=$((i + 1))
done
[ "$i" -eq 32 ] || { echo "expected 32 languages, got $i" >&2; exit 1; }
montage "${tiles[@]}" -tile 4x8 -geometry 500x368+4+4 -background '#202020' "$out/sheet.png"
convert "$out/sheet.png" -strip -quality 82 docs/title_screens.jpg
echo "docs/title.png docs/map.png docs/dialog.png docs/dialog_kept.png docs/puzzle.png docs/title_screens.jpg"
