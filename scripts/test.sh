#!/usr/bin/env bash
# Sets up, then builds and runs every test three ways: plain, with
# AddressSanitizer + UndefinedBehaviorSanitizer, and with ThreadSanitizer;
# then runs the fuzz targets for a bounded time. Any failure or sanitizer
# report fails the run.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh || exit 1

# The game may reach SDL only through its window back end.
if grep -rlE '#include *[<"]SDL' src --include='*.?pp' | grep -v '^src/platform/sdl/'; then
  echo "SDL included outside src/platform/sdl"
  exit 1
fi

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
if [ -f "$root/tests/tsan.supp" ]; then
  export TSAN_OPTIONS="$TSAN_OPTIONS:suppressions=$root/tests/tsan.supp"
fi

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
total_passed=0
total_failed=0
status=0

run_config() {
  local name=$1 sanitize=$2
  local dir="build/test-$name"
  echo "=== $name ==="
  if ! cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGV_SANITIZE="$sanitize" >"$dir.configure.log" 2>&1; then
    cat "$dir.configure.log"
    return 1
  fi
  if ! cmake --build "$dir" -j"$jobs"; then
    total_failed=$((total_failed + 1))
    return 1
  fi
  local log="$dir.ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 2>&1 | tee "$log"
  local result=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$line" ]; then
    local failed all
    failed=$(sed -E 's/.*passed, ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    all=$(sed -E 's/.*failed out of ([0-9]+).*/\1/' <<<"$line")
    total_passed=$((total_passed + all - failed))
    total_failed=$((total_failed + failed))
  fi
  return "$result"
}

mkdir -p build
for config in "plain:" "asan-ubsan:address,undefined" "tsan:thread"; do
  run_config "${config%%:*}" "${config#*:}" || status=1
done

# The fuzz targets replay their kept corpus, then search for a bounded time.
echo "=== fuzz ==="
if bash scripts/fuzz.sh "${GV_FUZZ_SECONDS:-60}"; then
  total_passed=$((total_passed + 2))
else
  total_failed=$((total_failed + 1))
  status=1
fi

echo "${total_passed} passed, ${total_failed} failed"
exit $status
