#!/usr/bin/env bash
# Starts the real program on the display, closes it through its File menu and checks
# that it ends with status 0 and without a sanitizer report; then starts it on a file
# that is no card document, answers the message and checks that it ends at once.
set -u
program=$1
source "$(dirname "$0")/program_session.sh"

start_and_exit_through_menu program-main-window

printf 'plain text' >"$work/notes.qelmap"
"$program" "$work/notes.qelmap" 2>"$work/stderr" &
pid=$!
# The message carries the program's title; the main frame is not shown yet.
wait_for_window "^Plenova$" || { kill "$pid"; fail "no message for a bad file"; }
sleep 0.5
# No window manager gives the message box the focus: give it ourselves.
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^Plenova$" | head -1)"
xdotool key Return
wait_for_end "$pid" "the message"; status=$?
[ "$status" -ne 0 ] || fail "a failed start must not report success"
grep -q Sanitizer "$work/stderr" && fail "sanitizer report"
echo "program starts and ends cleanly"
