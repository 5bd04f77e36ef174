#!/usr/bin/env bash
# Fails when a file of the game includes from a layer above its own or from a sibling, or
# uses another folder's private *_local.h. The layers, lowest first:
#   core            shared facts and helpers; includes nothing else of the game
#   gfx, sound      pictures and sound, each on its own
#   text            languages, glyphs and messages
#   map, puzzle     the screens, each on its own
#   shell           start-up, the loop and the headless modes
# The embedded assets (assets/embedded.h) are data and may be included from any layer.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}

allowed() {  # the folders a folder may include from, besides itself
  case $1 in
    core) echo "" ;;
    gfx | sound) echo "core" ;;
    text) echo "core gfx sound" ;;
    map | puzzle) echo "core gfx sound text" ;;
    shell) echo "core gfx sound text map puzzle" ;;
    *) echo "?" ;;
  esac
}

bad=0
files=0
while IFS= read -r file; do
  files=$((files + 1))
  folder=$(basename "$(dirname "$file")")
  below=$(allowed "$folder")
  if [ "$below" = "?" ]; then
    echo "$file: folder $folder has no place among the layers"
    bad=$((bad + 1))
    continue
  fi
  while IFS= read -r included; do
    target=${included%%/*}
    [ "$target" = "$included" ] && continue  # a system or stb header
    [ "$target" = assets ] && continue
    if [ "$target" != "$folder" ] && [[ $included == *_local.h ]]; then
      echo "$file: includes $included, private to $target/"
      bad=$((bad + 1))
    elif [ "$target" != "$folder" ] && [[ " $below " != *" $target "* ]]; then
      echo "$file: includes $included from a layer that is not below $folder"
      bad=$((bad + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -mindepth 2 -maxdepth 2 -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | LC_ALL=C sort)

echo "$files files, $bad includes against the layers"
[ "$files" -gt 0 ] && [ "$bad" -eq 0 ]
