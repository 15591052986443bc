#!/bin/bash
# The check program in a real window (run inside xvfb-run): title, size,
# icon, keys typed through XTEST, the screen decoded from screenshots, and
# closing the window or ending through EndProgram with exit code 0.
#   window_check_test.sh TOOLS_DIR   (window_check, window_probe, decode_screen)
set -u
GV_TOOLS=$1
source "$(dirname "$0")/window_driver.sh"
trap gv_stop EXIT
program=$GV_TOOLS/window_check
gv_add_keys eacute EuroSign Cyrillic_zhe

equals() { [[ $1 == "$2" ]] || { echo "  got '$1', want '$2'" >&2; return 1; }; }
closes_at_once() {
  gv_close
  equals "$GV_EXIT_CODE" 0 && (( GV_EXIT_MS < 200 )) || { echo "  exit $GV_EXIT_CODE after $GV_EXIT_MS ms" >&2; return 1; }
}

echo "== closing while the program waits for a key"
gv_start "$program" || exit 1
echo "first frame $GV_FIRST_FRAME_MS ms after launch"
gv_check "start screen" gv_wait_row 5 "Press a key to begin."
gv_check "title" equals "$(gv_title)" "Glaciera Vendoth — window check"
gv_check "client area" equals "$(gv_client_size)" 640x480
gv_check "fixed size" equals "$(gv_size_limits)" 640x480-640x480
gv_check "icon" equals "$(gv_icon_size)" 50x50
gv_check "colours of row 3" equals "$(gv_screen --colours | sed -n '8,9p' | cut -c1-15 | tr '\n' ' ')" "EEEEEE.EE.EEEE. 111111111111110 "
gv_check "closes at once" closes_at_once

echo "== typing, the same screen as the headless back end, closing in EndProgram"
gv_start "$program" || exit 1
gv_focus
gv_type "x"
gv_type "hello"
"$program" --headless "xhello" > "$GV_WORK/headless"
gv_check "screen as headless" gv_wait_screen "$GV_WORK/headless"
gv_keys shift+a Up F1 F12 ctrl+a
gv_check "shift, extended keys, ctrl" gv_wait_row_ending 8 " 298 65 -298 -65 328 -328 315 -315 390 -390 285 97 -285 -97"
gv_keys BackSpace Tab Escape Shift_L
gv_check "control keys, modifier alone" gv_wait_row_ending 8 " 8 -8 9 -9 27 -27 298 -298"
# Keys the X keyboard lacks: which key codes they get, and so which extra
# events a key code brings, depends on the X server.
gv_press eacute EuroSign Cyrillic_zhe
gv_check "Windows-1252 and beyond" gv_wait_row_matching 8 "Keys: * 298 -298 *233 -233 *128 -128 *511 -511*"
gv_check "typed entries" gv_wait_row 6 ">helloA[72][59][134]^A^H^I^[é€?"
gv_keys Return
gv_check "end-of-program row" gv_wait_row 30 "Press any key to continue"
gv_check "rows above stay" gv_wait_row 6 ">helloA[72][59][134]^A^H^I^[é€?"
gv_check "closes at once in EndProgram" closes_at_once

echo "== closing while the program paces its loop"
gv_start "$program" || exit 1
gv_focus
gv_type "x"
gv_check "echo loop" gv_wait_row 8 "Keys: 120 -120"
gv_check "closes at once in the pacer" closes_at_once

echo "== a key ends the program through EndProgram"
gv_start "$program" || exit 1
gv_focus
gv_type "x"
gv_keys Return
gv_check "end-of-program row" gv_wait_row 30 "Press any key to continue"
gv_keys Shift_L
sleep 0.3
gv_check "a modifier alone does not end it" kill -0 "$GV_PID"
gv_keys space
gv_wait_exit
gv_check "exit code 0" equals "$GV_EXIT_CODE" 0

echo "$GV_FAILURES failed"
(( GV_FAILURES == 0 ))
