#!/usr/bin/env bash
# Installs the game from a build folder into a fresh prefix and checks that it is a complete
# desktop program: the executable, the menu entry, the icons, the AppStream metainfo (valid,
# its screenshots the README's pictures) and the manual page (it renders without a warning)
# are in place, and the installed executable alone, started from an unrelated folder with an
# empty home folder, draws its title picture and plays in a window.
#     tests/xplay/install_check.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "$1" && pwd)"
bash "$root/scripts/need_packages.sh" appstream man-db imagemagick python3
work="$(mktemp -d /tmp/vok-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAILED: $*"; exit 1; }
id=org.varnheim.vokmirdal
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
manpage="$prefix/share/man/man6/vok-mirdal.6"
for f in bin/vok-mirdal share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/vok-mirdal.6 \
         share/icons/hicolor/256x256/apps/vok-mirdal.png share/icons/hicolor/48x48/apps/vok-mirdal.png; do
  [ -f "$prefix/$f" ] || fail "the installation lacks $f"
done
[ -x "$prefix/bin/vok-mirdal" ] || fail "bin/vok-mirdal is not executable"
grep -qx "Exec=vok-mirdal" "$desktop" || fail "the menu entry does not start vok-mirdal"
grep -qx "Icon=vok-mirdal" "$desktop" || fail "the menu entry names another icon"

# The menu entry and the metainfo are what their tool makes from today's message table.
/usr/bin/python3 "$root/tools/desktop/make_desktop.py" --out "$work/dist" >/dev/null
for f in "$id.desktop" "$id.metainfo.xml"; do
  cmp -s "$work/dist/$f" "$root/dist/$f" \
    || fail "dist/$f is not what tools/desktop/make_desktop.py makes now: run it again"
done

# The metainfo: valid on its own and together with the menu entry it launches.
appstreamcli validate --no-net --pedantic "$metainfo" || fail "the metainfo does not validate"
appstreamcli validate-tree --no-net --pedantic "$prefix" || fail "the installed tree does not validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $id.desktop"
# Every screenshot is a picture in docs/ of the stated size.
shots=0
while read -r width height name; do
  got="$(identify -format '%wx%h' "$root/docs/$name")" || fail "the screenshot docs/$name is missing"
  [ "$got" = "${width}x${height}" ] || fail "docs/$name is $got, the metainfo says ${width}x${height}"
  shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/docs/\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots" -ge 1 ] || fail "the metainfo shows no screenshot of docs/"
echo "metainfo: valid, $shots screenshots of docs/"

# The manual page renders without a warning, has its sections, and names the release the
# metainfo lists first.
# (In the C locale, whatever the developer's own, and without their man options.)
env -u MANOPT -u MANROFFOPT -u MANPAGER -u PAGER LC_ALL=C.UTF-8 MANWIDTH=80 \
  man --warnings -l "$manpage" >"$work/man.txt" 2>"$work/man.err" || fail "man -l failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "the manual page renders with warnings: $(cat "$work/man.err")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "KEYS AND MOUSE" "HEADLESS MODES" ENVIRONMENT FILES "EXIT STATUS"; do
  grep -qx "$section" "$work/man.txt" || fail "the manual page has no section $section"
done
version="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)"
grep -q "^\.TH VOK-MIRDAL 6 [0-9-]* \"Vok's Varnheim Puzzles $version\"" "$manpage" \
  || fail "the manual page does not name release $version"
echo "manual page: $(wc -l <"$work/man.txt") lines at 80 columns, release $version"
for size in 256 48; do
  got="$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/vok-mirdal.png")"
  [ "$got" = "${size}x${size}" ] || fail "the ${size} px icon is $got"
done
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
# The installed game alone, started from an empty folder: the title picture mode.
mkdir -p "$work/elsewhere" "$work/home"
(cd "$work/elsewhere" && env -i PATH=/usr/bin:/bin HOME="$work/home" LC_ALL=C \
   "$prefix/bin/vok-mirdal" --titelbillede title.bmp)
[ "$(identify -format '%wx%h' "$work/elsewhere/title.bmp")" = "1000x736" ] || fail "no 1000 x 736 title picture"
colours="$(convert "$work/elsewhere/title.bmp" -format '%k' info:)"
[ "$colours" -gt 1000 ] || fail "the title picture has only $colours colours"
echo "title picture: 1000 x 736, $colours colours"
# And in a window: title, map, back, quit.
exec bash "$here/play.sh" --game "$prefix/bin/vok-mirdal" --short --out "$build/xplay_install"
