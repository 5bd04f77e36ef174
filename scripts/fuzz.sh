#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs every target for SECONDS (default 3), PARALLEL at a time (default:
# the number of cores, at most 6), each starting from its seed inputs in fuzz/corpus/<target>/.
# New inputs the fuzzer finds go to build-fuzz/corpus/<target>/, never into the repository;
# an input that breaks a target is saved as build-fuzz/findings/<target>-crash-... and the
# script fails. Usage: scripts/fuzz.sh [SECONDS] [PARALLEL] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3}
parallel=${2:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
shift $(( $# < 2 ? $# : 2 ))
out=build-fuzz
cmake -S . -B $out -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVOK_FUZZ=ON -DVOK_TESTS=OFF -DVOK_BENCH=OFF >/dev/null
cmake --build $out -j "$parallel"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in fuzz/fuzz_*.cpp; do
    t=$(basename "$f" .cpp)
    [ "$t" = fuzz_support ] || targets+=("$t")
  done
fi
mkdir -p $out/findings $out/logs
run_one() {
  t=$1; seconds=$2; out=$3
  mkdir -p "$out/corpus/$t" "fuzz/corpus/$t"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$t-" "$out/corpus/$t" "fuzz/corpus/$t" >"$out/logs/$t.log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$t.log" | tail -1)
  if [ $status -eq 0 ]; then
    echo "$t: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    echo "$t: FINDING after ${runs:-?} inputs (exit $status); see $out/logs/$t.log and $out/findings/"
    tail -40 "$out/logs/$t.log"
  fi
  return $status
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out"
