#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build/fuzz) and runs each for a
# bounded time, both at once, over its kept corpus in tests/fuzz/corpus/.
# Fails when either finds a crash, a hang or a leak; the input that did it
# is left in build/fuzz/artifacts/ until the next run. After fixing the
# fault, copy that input into the target's corpus folder so that every
# later run replays it. Each run starts from the kept corpus alone, so that
# its time stays the same from run to run.
#
#   scripts/fuzz.sh [seconds per target]    (default 60)
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz
targets=(screen_fuzzer game_fuzzer)

if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 is missing (Debian packages clang-14 and libclang-rt-14-dev)"
  exit 1
fi

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
mkdir -p "$build"
if ! CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGV_FUZZ=ON \
    >"$build/configure.log" 2>&1; then
  cat "$build/configure.log"
  exit 1
fi
cmake --build "$build" -j"$jobs" --target "${targets[@]}" || exit 1

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
pids=()
for target in "${targets[@]}"; do
  rm -rf "$build/corpus/$target" "$build/artifacts/$target"
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  dictionary=()
  [ -f "tests/fuzz/$target.dict" ] && dictionary=(-dict="tests/fuzz/$target.dict")
  # New inputs go to the first folder (build/fuzz), never to the kept one.
  # A game input that waits out the two-hour countdown takes about a second;
  # a hang is anything far beyond that. Quick inputs are tried more often.
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -entropic_scale_per_exec_time=1 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" "${dictionary[@]}" \
    "$build/corpus/$target" "tests/fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log="$build/$target.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz: $target passed: $runs runs, $rate per second"
  else
    status=1
    echo "fuzz: $target FAILED; the end of $log:"
    grep -v '^"' "$log" | tail -60
    ls -d "$build/artifacts/$target/"*
  fi
done
exit $status
