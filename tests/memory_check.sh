#!/usr/bin/env bash
# Plays a 150-piece puzzle to the end with the bot in the headless test run and fails on any
# leak of the game's memory or memory error. Usage: memory_check.sh GAME [VALGRIND]
# Without VALGRIND the game is expected to be a LeakSanitizer build, which fails by itself.
# Under valgrind, "possibly lost" blocks are not counted: they are SDL's aligned pixel
# buffers of textures that are still alive at exit.
set -euo pipefail
game=$1
valgrind=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run=("$game" --test 20000 --bot --brikker 150 --ud "$out")
if [ -n "$valgrind" ]; then
  run=("$valgrind" -q --leak-check=full --errors-for-leak-kinds=definite,indirect --error-exitcode=9 "${run[@]}")
fi
summary=$("${run[@]}")
echo "$summary"
case "$summary" in
  *"brikker 150, lagt 150, færdig 1"*) ;;
  *) echo "the bot did not finish the 150-piece puzzle"; exit 1 ;;
esac
