#!/bin/bash
# Whole-process figures under Xvfb, each program in its own 640 x 480 window:
#   game   the game (glaciera_vendoth) waiting at its first prompt
#   bare   a bare SDL2 program presenting an unchanged texture 30 times a
#          second through the framebuffer path: the yardstick
#   passes the same game code in bench/pass_counting_game, which counts the
#          passes of the command input, so that the game's program stays as it is
#   check  the window check program, idle
# Runs them in turn, run after run, so that machine noise hits all alike, and
# prints median and range over the runs of: CPU (share of one core, from
# /proc/PID/stat) over IDLE_SECONDS at the prompt or idle, and game / bare run
# by run; passes a second over the same time; key-to-screen latency (an
# XTEST press of a letter at the prompt to the window's next change outside
# the clock row, by X Damage; the median of 40 presses in each run); start-up
# (launch to the first frame, and for the game to the first frame showing the
# whole prologue); peak memory (VmHWM).
#   bench/whole_process.sh BUILD_DIR [RUNS (3)] [IDLE_SECONDS (20)]
# Starts its own Xvfb unless DISPLAY is set. Takes about 100 s a run.
set -euo pipefail
shopt -s inherit_errexit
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
readonly presses=40
# The game's screen: the prologue's last line, and the row of the countdown,
# which changes by itself once a second.
readonly prologue_row=20 prologue_text="Press 'Enter' to Begin"
readonly clock_row=2
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
peak_mib() { awk '/^VmHWM:/ {printf "%.1f\n", $2 / 1024}' "/proc/$1/status"; }

# CPU of the program started last over the idle time, as % of one core.
cpu_share() {
  local before after started ended
  before=$(cpu_ticks "$GV_PID")
  started=$(date +%s%N)
  sleep "$idle"
  after=$(cpu_ticks "$GV_PID")
  ended=$(date +%s%N)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v ns=$((ended - started)) \
    'BEGIN {printf "%.2f\n", 100 * t / hz / (ns / 1e9)}'
}

# As gv_start, with the start-up counted on to the first frame that shows the
# whole prologue, in GV_SHOWING_MS.
start_game() {
  local report=$GV_WORK/launch.$RANDOM
  "$GV_TOOLS/window_probe" launch "$report" --showing "$prologue_row" "$prologue_text" -- "$@" &
  GV_PROBE_PID=$!
  until [[ -s $report ]]; do
    kill -0 "$GV_PROBE_PID" 2>/dev/null || { echo "no prologue from $*" >&2; return 1; }
    sleep 0.02
  done
  GV_PID=$(awk '$1 == "pid" {print $2}' "$report")
  GV_WINDOW=$(awk '$1 == "window" {print $2}' "$report")
  GV_FIRST_FRAME_MS=$(awk '$1 == "first_frame_ms" {print $2}' "$report")
  GV_SHOWING_MS=$(awk '$1 == "showing_ms" {print $2}' "$report")
}

prompt_shown() { grep -qx '>' "$GV_WORK/rows" && [[ ! -s $GV_WORK/faults ]]; }
echo_shown() { grep -qx "> $(printf 'A%.0s' $(seq "$presses"))" "$GV_WORK/rows"; }

# A key closes the prologue; then the game waits at its first prompt.
to_prompt() {
  gv_focus
  gv_press x
  gv_wait_for prompt_shown
  sleep "$settle_seconds"
}

# Median of a column of numbers.
median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

results=$GV_WORK/results
# Appends a line of figures for the run under way.
record() { echo "$run $*" >> "$results"; }

# Records "cpu_percent peak_mib first_frame_ms prologue_ms key_latency_ms".
measure_game() {
  start_game "$build/glaciera_vendoth"
  to_prompt
  local cpu latency
  cpu=$(cpu_share)
  latency=$("$GV_TOOLS/window_probe" key-latency "$GV_WINDOW" a "$presses" "$clock_row" | median)
  # Each press showed as a letter of the echo, so each change timed was its own.
  gv_wait_for echo_shown
  record game "$cpu" "$(peak_mib "$GV_PID")" "$GV_FIRST_FRAME_MS" "$GV_SHOWING_MS" "$latency"
  gv_close
}

reported_twice() { [[ -f $1 && $(wc -l < "$1") == 2 ]]; }

# Records passes a second at the prompt, over the idle time.
measure_passes() {
  local report=$GV_WORK/passes
  rm -f "$report"
  gv_start "$build/bench/pass_counting_game" "$report"
  to_prompt
  kill -USR1 "$GV_PID"
  sleep "$idle"
  kill -USR1 "$GV_PID"
  local deadline=$(( $(gv_now_ms) + GV_WAIT_SECONDS * 1000 ))
  until reported_twice "$report"; do
    (( $(gv_now_ms) < deadline )) || { echo "no pass count from the game" >&2; return 1; }
    sleep 0.02
  done
  gv_close
  record passes "$(awk 'NR == 1 {v = $1; t = $2} NR == 2 {printf "%.2f\n", ($1 - v) / ($2 - t)}' "$report")"
}

# Records "cpu_percent peak_mib first_frame_ms" of a program left idle.
measure_idle() {
  local name=$1
  shift
  gv_start "$@"
  sleep "$settle_seconds"
  local cpu
  cpu=$(cpu_share)
  record "$name" "$cpu" "$(peak_mib "$GV_PID")" "$GV_FIRST_FRAME_MS"
  gv_close
}

: > "$results"
for ((run = 1; run <= runs; ++run)); do
  echo "run $run of $runs ..." >&2
  measure_game
  measure_idle bare "$build/bench/bare_sdl"
  measure_passes
  measure_idle check "$build/tests/window/window_check"
done

# The values of one program's column, one a line.
column() { awk -v p="$1" -v c="$2" '$2 == p {print $(c + 2)}' "$results"; }
# "median   low .. high" of numbers one a line.
summary() {
  sort -n | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%9.2f   %.2f .. %.2f\n", m, v[1], v[NR]}'
}
row() { printf "%-58s%s\n" "$1" "$(summary)"; }
cpu_ratios() {
  awk '$2 == "game" {game[$1] = $3} $2 == "bare" {bare[$1] = $3}
       END {for (r in game) if (bare[r] > 0) printf "%.3f\n", game[r] / bare[r]}' "$results"
}

echo "Whole process under Xvfb, $runs runs of each program in turn, ${idle} s at the prompt or idle."
echo "  game:   glaciera_vendoth waiting at its first prompt"
echo "  bare:   bare SDL2 program, an unchanged 640 x 480 texture presented 30 times a second"
echo "  check:  window check program, idle"
echo "  passes: counted in bench/pass_counting_game (the same GameMain in the same window) from the"
echo "          screen's frame version, which each pass's PresentScreen moves on by one"
echo "  key to screen: XTEST press of a letter to the window's next change outside the clock row"
echo "          (X Damage); each run gives the median of its $presses presses"
printf "%-58s%9s   %s\n" "" median range
column game 1 | row "CPU % of one core, game"
column bare 1 | row "CPU % of one core, bare"
column check 1 | row "CPU % of one core, check"
cpu_ratios | row "CPU game / bare, run by run (target <= 0.5)"
column passes 1 | row "passes a second at the prompt (target 30 +- 0.5)"
column game 5 | row "key to screen ms, game (target <= 55)"
column game 4 | row "start-up ms, game: launch to prologue shown (target <= 50)"
column game 3 | row "start-up ms, game: launch to first frame"
column bare 3 | row "start-up ms, bare: launch to first frame"
column check 3 | row "start-up ms, check: launch to first frame"
column game 2 | row "peak memory MiB (VmHWM), game (target <= 16)"
column bare 2 | row "peak memory MiB (VmHWM), bare"
column check 2 | row "peak memory MiB (VmHWM), check"
