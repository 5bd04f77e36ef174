#!/usr/bin/env bash
# contact_sheet.sh -- the title screen in all 32 languages on one sheet, docs/title_screens.jpg.
# Usage: tools/lettering/contact_sheet.sh [path/to/vok-mirdal]   (default build/vok-mirdal)
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build/vok-mirdal}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
codes="da sv nb fi is en de nl fr it es pt pt_BR pl cs hu ro el tr uk he ar fa ur hi bn th vi id ko ja zh"
i=0
for code in $codes; do
    name=$(printf '%02d_%s' $i "$code")
    "$game" --titelbillede "$work/$name.bmp" --sprog "$code" >/dev/null 2>&1
    convert "$work/$name.bmp" "$work/$name.png"
    i=$((i + 1))
done
montage "$work"/*.png -tile 4x8 -geometry 500x368+4+4 -background '#202020' \
    -title '' -label '' "$work/sheet.png"
convert "$work/sheet.png" -strip -quality 82 docs/title_screens.jpg
echo "docs/title_screens.jpg"
