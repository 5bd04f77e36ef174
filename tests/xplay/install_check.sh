#!/usr/bin/env bash
# Installs the game from a build folder into a fresh prefix and checks that it is a complete
# desktop program: the executable, the menu entry and the icons are in place, and the
# installed executable alone, started from an unrelated folder with an empty home folder,
# draws its title picture and plays in a window.
#     tests/xplay/install_check.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "$1" && pwd)"
work="$(mktemp -d /tmp/vok-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAILED: $*"; exit 1; }
for f in bin/vok-mirdal share/applications/vok-mirdal.desktop \
         share/icons/hicolor/256x256/apps/vok-mirdal.png share/icons/hicolor/48x48/apps/vok-mirdal.png; do
  [ -f "$prefix/$f" ] || fail "the installation lacks $f"
done
[ -x "$prefix/bin/vok-mirdal" ] || fail "bin/vok-mirdal is not executable"
grep -qx "Exec=vok-mirdal" "$prefix/share/applications/vok-mirdal.desktop" || fail "the menu entry does not start vok-mirdal"
grep -qx "Icon=vok-mirdal" "$prefix/share/applications/vok-mirdal.desktop" || fail "the menu entry names another icon"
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
