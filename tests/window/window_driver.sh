# Drives one program's window under X: start it, type keys, read its screen
# back as text, close it. Source this file with DISPLAY set (e.g. inside
# xvfb-run) and GV_TOOLS naming the folder of window_probe and decode_screen.
#
#   gv_start PROGRAM [ARGS...]  launch; sets GV_PID, GV_WINDOW, GV_FIRST_FRAME_MS
#   gv_type TEXT / gv_keys KEY... / gv_focus   keyboard, through XTEST (xdotool)
#   gv_add_keys KEYSYM...       binds keysyms missing from the X keyboard (before
#                               gv_start; the X server must run with -noreset, or
#                               it drops them as soon as no client is connected);
#                               gv_press KEYSYM... then types them.
#                               Type such characters only so: xdotool rebinds a
#                               key code for each, which under load loses keys
#   gv_screen [--colours]       the decoded screen: 30 rows (fails on a cell
#                               that is not a glyph in two palette colours)
#   gv_wait_row ROW TEXT        waits (up to GV_WAIT_SECONDS) until row ROW reads TEXT
#   gv_wait_row_ending ROW TEXT   ... until row ROW ends with TEXT
#   gv_wait_row_matching ROW GLOB ... until row ROW matches the bash pattern GLOB
#   gv_wait_screen FILE         waits until the whole screen reads as FILE
#   gv_title / gv_client_size / gv_size_limits / gv_icon_size   window properties
#   gv_close                    WM_DELETE_WINDOW; sets GV_EXIT_CODE, GV_EXIT_MS
#   gv_wait_exit                waits for the program's end; same variables
#   gv_stop                     kills what is left (for an EXIT trap)
#   gv_check NAME COMMAND...    runs a check, counts failures in GV_FAILURES

GV_WAIT_SECONDS=${GV_WAIT_SECONDS:-10}
# ThreadSanitizer would otherwise hold every exit back by a second.
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}atexit_sleep_ms=0"
GV_FAILURES=0
GV_WORK=$(mktemp -d)
GV_PROBE_PID=
GV_PID=

gv_now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

gv_start() {
  local report=$GV_WORK/launch.$RANDOM
  "$GV_TOOLS/window_probe" launch "$report" -- "$@" &
  GV_PROBE_PID=$!
  local deadline=$(( $(gv_now_ms) + GV_WAIT_SECONDS * 1000 ))
  until [[ -s $report ]]; do
    if ! kill -0 "$GV_PROBE_PID" 2>/dev/null || (( $(gv_now_ms) > deadline )); then
      echo "gv_start: no window from $*" >&2
      return 1
    fi
    sleep 0.02
  done
  GV_PID=$(awk '$1 == "pid" {print $2}' "$report")
  GV_WINDOW=$(awk '$1 == "window" {print $2}' "$report")
  GV_FIRST_FRAME_MS=$(awk '$1 == "first_frame_ms" {print $2}' "$report")
}

gv_add_keys() { "$GV_TOOLS/window_probe" add-keys "$@"; }
gv_press() { "$GV_TOOLS/window_probe" press "$@"; }
gv_focus() { xdotool windowfocus --sync "$GV_WINDOW"; }
gv_type() { xdotool type --delay 20 -- "$1"; }
gv_keys() { xdotool key --delay 20 -- "$@"; }

gv_screen() {
  local dump=$GV_WORK/screen.xwd
  "$GV_TOOLS/window_probe" dump "$GV_WINDOW" "$dump" && "$GV_TOOLS/decode_screen" "$dump" "$@"
}

# Polls (sleeping between reads) until `test` succeeds on a fresh screen.
gv_wait_for() {
  local test=$1 deadline=$(( $(gv_now_ms) + GV_WAIT_SECONDS * 1000 ))
  while :; do
    gv_screen > "$GV_WORK/rows" 2> "$GV_WORK/faults" || true
    "$test" && return 0
    if (( $(gv_now_ms) > deadline )); then
      echo "--- screen at the time limit:" >&2
      cat "$GV_WORK/rows" "$GV_WORK/faults" >&2
      return 1
    fi
    sleep 0.05
  done
}

gv_wait_row() {
  GV_ROW=$1 GV_TEXT=$2
  gv_row_reads() { [[ $(sed -n "${GV_ROW}p" "$GV_WORK/rows") == "$GV_TEXT" && ! -s $GV_WORK/faults ]]; }
  gv_wait_for gv_row_reads
}

gv_wait_row_ending() {
  GV_ROW=$1 GV_TEXT=$2
  gv_row_ends() { local row; row=$(sed -n "${GV_ROW}p" "$GV_WORK/rows"); [[ ${row: -${#GV_TEXT}} == "$GV_TEXT" && ! -s $GV_WORK/faults ]]; }
  gv_wait_for gv_row_ends
}

gv_wait_row_matching() {
  GV_ROW=$1 GV_PATTERN=$2
  gv_row_matches() { [[ $(sed -n "${GV_ROW}p" "$GV_WORK/rows") == $GV_PATTERN && ! -s $GV_WORK/faults ]]; }
  gv_wait_for gv_row_matches
}

gv_wait_screen() {
  GV_EXPECTED=$1
  gv_screen_reads() { cmp -s "$GV_WORK/rows" "$GV_EXPECTED" && [[ ! -s $GV_WORK/faults ]]; }
  gv_wait_for gv_screen_reads || { diff "$GV_EXPECTED" "$GV_WORK/rows" >&2; return 1; }
}

gv_title() { LC_ALL=C.UTF-8 xprop -id "$GV_WINDOW" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
gv_client_size() { xwininfo -id "$GV_WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
# "MINxMAX", e.g. 640x480-640x480 for a window of fixed size.
gv_size_limits() {
  xprop -id "$GV_WINDOW" WM_NORMAL_HINTS |
    awk '/minimum size/ {min = $(NF-2) "x" $NF} /maximum size/ {max = $(NF-2) "x" $NF} END {print min "-" max}'
}
gv_icon_size() { xprop -id "$GV_WINDOW" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | head -1; }

gv_wait_exit() {
  local started=$(gv_now_ms)
  GV_EXIT_CODE=0
  wait "$GV_PROBE_PID" || GV_EXIT_CODE=$?
  GV_EXIT_MS=$(( $(gv_now_ms) - started ))
  GV_PROBE_PID= GV_PID=
}

gv_close() {
  local started=$(gv_now_ms)
  "$GV_TOOLS/window_probe" close "$GV_WINDOW"
  gv_wait_exit
  GV_EXIT_MS=$(( $(gv_now_ms) - started ))
}

gv_stop() {
  [[ -n $GV_PID ]] && kill -9 "$GV_PID" 2>/dev/null
  [[ -n $GV_PROBE_PID ]] && wait "$GV_PROBE_PID" 2>/dev/null
  rm -rf "$GV_WORK"
  return 0
}

gv_check() {
  local name=$1
  shift
  if "$@"; then
    echo "ok: $name"
  else
    echo "FAILED: $name" >&2
    GV_FAILURES=$(( GV_FAILURES + 1 ))
  fi
}
