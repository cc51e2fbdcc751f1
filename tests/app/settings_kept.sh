#!/usr/bin/env bash
# Starts the real program on a settings file with a line in GBK, closes it through its
# File menu and checks that every setting of the file is still there, the GBK one too.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
folder="$XDG_CONFIG_HOME/应用程序向导生成的本地应用程序"
mkdir -p "$folder"
ini="$folder/Plenova.ini"
{
  printf '[Settings]\nSCALERATE=150\n'
  printf '[DEFAULT SIZE]\nWIDTH=600\nSTANDARD='
  printf 'CR-80 卡\n' | iconv -f UTF-8 -t GBK
  printf '[Kept]\nNote=不动\n'
} >"$ini"

fail() { echo "FAIL: $*"; cat "$work/stderr" 2>/dev/null; cat "$ini"; exit 1; }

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

# Each line as UTF-8, or as GBK where it is none.
/usr/bin/python3 - "$ini" <<'PY' || fail "a setting was lost"
import sys
lines = []
for raw in open(sys.argv[1], 'rb').read().splitlines():
    try:
        lines.append(raw.decode('utf-8'))
    except UnicodeDecodeError:
        lines.append(raw.decode('gbk'))
section, values = '', {}
for line in lines:
    if line.startswith('['):
        section = line.strip('[]')
    elif '=' in line:
        key, value = line.split('=', 1)
        values[(section, key)] = value
expected = {('Settings', 'SCALERATE'): '150', ('DEFAULT SIZE', 'WIDTH'): '600',
            ('DEFAULT SIZE', 'STANDARD'): 'CR-80 卡', ('Kept', 'Note'): '不动'}
missing = {k: v for k, v in expected.items() if values.get(k) != v}
print('missing or changed:', missing) if missing else None
sys.exit(1 if missing else 0)
PY
echo "settings kept across a start and an exit"
