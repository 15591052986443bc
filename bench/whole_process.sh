#!/bin/bash
# Whole-process figures of the window program: (A) the window check program
# idle in its window against (B) a bare SDL2 program presenting an unchanged
# texture 30 times a second through the framebuffer path. Runs A B A B ...
# in one go, so that machine noise hits both alike, and prints median and
# range of CPU (share of one core while idle), peak memory (VmHWM) and the
# time from launch to the first frame on screen.
#   bench/whole_process.sh BUILD_DIR [RUNS (3)] [IDLE_SECONDS (20)]
# Starts its own Xvfb unless DISPLAY is set.
set -eu
build=$(cd "$1" && pwd)
runs=${2:-3}
idle=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
GV_TOOLS=$build/tests/window
source "$here/../tests/window/window_driver.sh"
trap gv_stop EXIT

readonly settle_seconds=1
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# One run: prints "cpu_percent peak_mib first_frame_ms".
measure() {
  gv_start "$@"
  sleep "$settle_seconds"
  local before after started ended
  before=$(cpu_ticks "$GV_PID")
  started=$(date +%s%N)
  sleep "$idle"
  after=$(cpu_ticks "$GV_PID")
  ended=$(date +%s%N)
  local peak
  peak=$(peak_kib "$GV_PID")
  gv_close
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v ns=$((ended - started)) -v kib="$peak" -v ff="$GV_FIRST_FRAME_MS" \
    'BEGIN {printf "%.2f %.1f %.1f\n", 100 * t / hz / (ns / 1e9), kib / 1024, ff}'
}

# Median and range of one column of the runs of one program.
summary() {
  sort -n | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %8.2f   range %.2f .. %.2f\n", m, v[1], v[NR]}'
}

results=$GV_WORK/results
: > "$results"
for ((run = 1; run <= runs; ++run)); do
  echo "run $run of $runs ..." >&2
  echo "A $(measure "$build/tests/window/window_check")" >> "$results"
  echo "B $(measure "$build/bench/bare_sdl")" >> "$results"
done

echo "Whole process under Xvfb, $runs runs each, ${idle} s idle (A: window check program, B: bare SDL2 program)"
for program in A B; do
  echo "$program CPU % of one core:   $(awk -v p=$program '$1 == p {print $2}' "$results" | summary)"
  echo "$program peak memory MiB:    $(awk -v p=$program '$1 == p {print $3}' "$results" | summary)"
  echo "$program first frame ms:     $(awk -v p=$program '$1 == p {print $4}' "$results" | summary)"
done
