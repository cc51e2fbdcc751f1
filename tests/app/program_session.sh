# Sourced by the tests that drive the real program: a private profile and data folder,
# waiting for a window, and closing the main window through its File menu.
# Needs $program; sets $work, removed at exit. Screenshots go to $VELLINO_ARTEFACT_DIR.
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

wait_for_end() {  # pid what
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$1" 2>/dev/null && { kill "$1"; fail "still running after $2"; }
  wait "$1"
}

# The whole virtual screen as build/test/test-artefacts/NAME.png, for review.
screenshot() {  # name
  [ -n "${VELLINO_ARTEFACT_DIR:-}" ] || return 0
  mkdir -p "$VELLINO_ARTEFACT_DIR"
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$VELLINO_ARTEFACT_DIR/$1.png" 2>/dev/null
}

# Starts the program, on a document if one is given, shows its main window in the
# screenshot given, and exits through File > Exit: status 0 and no sanitizer report.
start_and_exit_through_menu() {  # screenshot [document]
  "$program" ${2:+"$2"} 2>"$work/stderr" &
  local pid=$!
  wait_for_window Orvantis || { kill "$pid"; fail "no main window"; }
  sleep 1
  screenshot "$1"
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name Orvantis | head -1)"
  xdotool key F10; sleep 0.5; xdotool key Up; sleep 0.3; xdotool key Return
  wait_for_end "$pid" Exit
  local status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
  grep -q Sanitizer "$work/stderr" && fail "sanitizer report"
  return 0
}
