#!/usr/bin/env bash
# Opens the sample card in the real program, starts a second copy on the same document,
# which must show that the document is in use and end; once the first has exited, the
# second opens the document.
set -u
program=$1 samples=$2
source "$(dirname "$0")/program_session.sh"
cp "$samples/StaffCard.qelmap" "$samples/StaffCard.db" "$work/"
card="$work/StaffCard.qelmap"

"$program" "$card" 2>"$work/first.stderr" &
first=$!
wait_for_window Orvantis || { kill "$first"; fail "no main window for the first copy"; }
sleep 1

"$program" "$card" 2>"$work/stderr" &
second=$!
wait_for_window "^Plenova$" || { kill "$first" "$second"; fail "no message for the second copy"; }
sleep 0.5
screenshot document-in-use
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^Plenova$" | head -1)"
xdotool key Return
wait_for_end "$second" "the message"; status=$?
[ "$status" -ne 0 ] || { kill "$first"; fail "a refused open must not report success"; }
grep -q Sanitizer "$work/stderr" && { kill "$first"; fail "sanitizer report"; }

xdotool windowfocus --sync "$(xdotool search --onlyvisible --name Orvantis | head -1)"
xdotool key F10; sleep 0.5; xdotool key Up; sleep 0.3; xdotool key Return
wait_for_end "$first" Exit || fail "the first copy ended badly"
start_and_exit_through_menu document-opened-after-the-other-copy "$card"
echo "a document open in one copy is refused by another until it is closed"
