#!/bin/bash
# Plays one play (see play_script.hpp) in the real game's window. The
# headless back end plays it first and gives the screens to expect; then the
# built game runs under an X server of its own, xdotool types the same keys
# through XTEST, and each check polls screenshots, decoded cell by cell,
# until the window shows what the check expects or its time is up. The next
# keys go in only then: the game throws away keys typed before it waits.
#   play_in_window.sh PLAY GAME PLAY_REFERENCE WINDOW_TOOLS_DIR
# GV_LIBFAKETIME names libfaketime for plays with a clock of their own: its
# thread-safe build (libfaketimeMT), as both of the game's threads read the clock.
set -u
play=$1 game=$2 reference=$3
GV_TOOLS=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
export LC_ALL=C.UTF-8
# How long a check may wait; sanitizer builds are slow to start and draw.
GV_WAIT_SECONDS=${GV_WAIT_SECONDS:-30}

# Run alone (not from scripts/test.sh), a sanitizer report still fails the run.
: "${ASAN_OPTIONS:=abort_on_error=1:detect_leaks=1:strict_string_checks=1}"
: "${UBSAN_OPTIONS:=halt_on_error=1:print_stacktrace=1}"
if [[ -z ${TSAN_OPTIONS:-} ]]; then
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  [[ -f $root/tests/tsan.supp ]] && TSAN_OPTIONS+=:suppressions=$root/tests/tsan.supp
fi
export ASAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS
source "$root/tests/window/window_driver.sh"

expected=$GV_WORK/expected
x_server_pid=
clock= speed=1
extra_wait=0

finish() {
  gv_stop
  [[ -n $x_server_pid ]] && kill "$x_server_pid" 2>/dev/null && wait "$x_server_pid"
  return 0
}
trap finish EXIT

# Xvfb picks a free display itself (-displayfd), so plays run side by side.
# Keys held down repeat after half a second, 25 a second.
start_x_server() {
  local ready=$GV_WORK/display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp r -ardelay 500 -arinterval 40 \
    3> "$ready" > "$GV_WORK/xvfb.log" 2>&1 &
  x_server_pid=$!
  until [[ -s $ready ]]; do
    kill -0 "$x_server_pid" 2>/dev/null || { cat "$GV_WORK/xvfb.log" >&2; return 1; }
    sleep 0.02
  done
  export DISPLAY=:$(cat "$ready")
}

# Under libfaketime, the clock starts at the play's time of day and runs
# `speed` times as fast. Sanitizer runtimes must come first among preloads.
launch() {
  local -a command=("$game")
  if [[ -n $clock ]]; then
    local runtimes
    runtimes=$(ldd "$game" | awk '$1 ~ /^lib(a|t|ub)san/ {printf "%s ", $3}')
    command=(env "LD_PRELOAD=$runtimes$GV_LIBFAKETIME" "FAKETIME=@2026-12-22 $clock x$speed" "$game")
  fi
  gv_start "${command[@]}" && gv_focus
}

# Retries COMMAND, sleeping between tries, until it succeeds or the time is
# up or the game has ended; then shows why the last try failed (which
# COMMAND wrote to $why).
why=$GV_WORK/why
poll() {
  local deadline=$(( $(gv_now_ms) + (GV_WAIT_SECONDS + extra_wait) * 1000 ))
  extra_wait=0
  until "$@"; do
    if (( $(gv_now_ms) > deadline )); then
      cat "$why" >&2
      return 1
    fi
    if [[ -n $GV_PID ]] && ! kill -0 "$GV_PID" 2>/dev/null; then
      "$@" && return 0
      cat "$why" >&2
      echo "  the game has ended" >&2
      return 1
    fi
    sleep 0.05
  done
}

# One screenshot judged by `play_reference same FILE` or `play_reference row N REGEX`.
screenshot_passes() {
  local shown=$GV_WORK/shown
  gv_screen --colours > "$shown" 2> "$why" && "$reference" "$@" "$shown" > "$why" && return 0
  { echo "--- the window shows:"; sed -n '1~3p' "$shown"; } >> "$why"
  return 1
}

window_is() {
  local title size limits icon
  title=$(gv_title) size=$(gv_client_size) limits=$(gv_size_limits) icon=$(gv_icon_size)
  [[ $title == "$1" && $size == 640x480 && $limits == 640x480-640x480 && $icon == 50x50 ]] && return 0
  echo "  title '$title', client area $size, size limits $limits, icon $icon" > "$why"
  return 1
}

closes_at_once() {
  gv_close
  (( GV_EXIT_CODE == 0 && GV_EXIT_MS < 200 )) && return 0
  echo "  exit code $GV_EXIT_CODE after $GV_EXIT_MS ms" >&2
  return 1
}

game_gone() {
  kill -0 "$GV_PID" 2>/dev/null || return 0
  echo "  the game still runs" > "$why"
  return 1
}

ends_by_itself() {
  poll game_gone || return 1
  gv_wait_exit
  (( GV_EXIT_CODE == 0 )) || { echo "  exit code $GV_EXIT_CODE" >&2; return 1; }
}

# Stops at the first failure: later keys would go to the wrong screen. The
# time shown runs from the last keys (or the check before), for a reader.
check() {
  local label=$1
  shift
  "$@" || { echo "FAILED: $label" >&2; exit 1; }
  echo "ok: $label ($(( $(gv_now_ms) - since )) ms)"
  since=$(gv_now_ms)
}

# A step of keys: the game seconds it took headless stretch the next check's time.
keys_taken_in() {
  extra_wait=$(awk -v taken="$1" -v speed="$speed" 'BEGIN { printf "%d", taken / speed + 1 }')
  since=$(gv_now_ms)
}

take_step() {
  case $1 in
    clock) clock=$2 speed=$3 ;;
    start) check "a window with a first frame" launch ;;
    screen) check "$2" poll screenshot_passes same "$expected/$3" ;;
    row) check "$2" poll screenshot_passes row "$3" "$4" ;;
    window) check "title '$2', 640 x 480, icon 50 x 50" poll window_is "$2" ;;
    press) keys_taken_in "$2"; xdotool type x ;;
    enter) keys_taken_in "$2"; [[ -z ${3:-} ]] || xdotool type --delay 0 -- "$3"; xdotool key Return ;;
    type) keys_taken_in "$2"; xdotool type --delay 0 -- "$3" ;;
    hold) keys_taken_in "$2"; xdotool keydown "$3"; sleep "$4"; xdotool keyup "$3" ;;
    wait) keys_taken_in "$2" ;;
    close) check "closed: gone at once with exit code 0" closes_at_once ;;
    exit) check "ended by itself with exit code 0" ends_by_itself ;;
    *) echo "unknown step: $*" >&2; exit 1 ;;
  esac
}

"$reference" play "$play" "$expected" || exit 1
start_x_server || exit 1
since=$(gv_now_ms)
while IFS=$'\t' read -r -u 9 -a step; do
  take_step "${step[@]}"
done 9< "$expected/steps"
