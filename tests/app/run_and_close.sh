#!/usr/bin/env bash
# Starts the real program on the display, closes it through its File menu and checks
# that it ends with status 0 and without a sanitizer report; then starts it on a file
# that is no card document, answers the message and checks that it ends at once.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

fail() { echo "FAIL: $*"; cat "$work/stderr" 2>/dev/null; exit 1; }

wait_for_window() {  # name
  for _ in $(seq 1 150); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}

"$program" 2>"$work/stderr" &
pid=$!
wait_for_window Orvantis || { kill "$pid"; fail "no main window"; }
sleep 1
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name Orvantis | head -1)"
xdotool key F10; sleep 0.5; xdotool key Up; sleep 0.3; xdotool key Return
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "still running after Exit"; }
wait "$pid"; status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q Sanitizer "$work/stderr" && fail "sanitizer report"

printf 'plain text' >"$work/notes.qelmap"
"$program" "$work/notes.qelmap" 2>"$work/stderr" &
pid=$!
# The message carries the program's title; the main frame is not shown yet.
wait_for_window "^Plenova$" || { kill "$pid"; fail "no message for a bad file"; }
sleep 0.5
# No window manager gives the message box the focus: give it ourselves.
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^Plenova$" | head -1)"
xdotool key Return
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "still running after the message"; }
wait "$pid"; status=$?
[ "$status" -ne 0 ] || fail "a failed start must not report success"
grep -q Sanitizer "$work/stderr" && fail "sanitizer report"
echo "program starts and ends cleanly"
