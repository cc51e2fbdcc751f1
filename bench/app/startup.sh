#!/usr/bin/env bash
# Start-up time of the program on the sample card: from the start of the process until
# its main window, with the sample open in it, is shown on the display. The window is
# shown as the last step of the start-up, with the document already read; the program
# goes to its event loop right after. Release build.
#   bench/app/startup.sh [program] [runs]     (default: build/release/bin/Vellino, 10 runs)
# Without a display it runs itself on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/release/bin/Vellino}
runs=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$program" "$runs"
fi
[ -x "$program" ] || { echo "no program at $program (scripts/build release)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cp "$root/samples/StaffCard.qelmap" "$root/samples/StaffCard.db" "$work/"

times=()
for run in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  "$program" "$work/StaffCard.qelmap" 2>"$work/stderr" &
  pid=$!
  until xdotool search --onlyvisible --name Orvantis >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window:" >&2; cat "$work/stderr" >&2; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  ms=$(( (end - start) / 1000000 ))
  echo "run $run: $ms ms"
  times+=("$ms")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "start-up to the main window on the sample: median $median ms over $runs runs"
