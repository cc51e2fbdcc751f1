#!/usr/bin/env bash
# Starts the real program on a settings file with a line in GBK, closes it through its
# File menu and checks that every setting of the file is still there, the GBK one too.
set -u
program=$1
source "$(dirname "$0")/program_session.sh"
folder="$XDG_CONFIG_HOME/应用程序向导生成的本地应用程序"
mkdir -p "$folder"
ini="$folder/Plenova.ini"
{
  printf '[Settings]\nSCALERATE=150\n'
  printf '[DEFAULT SIZE]\nWIDTH=600\nSTANDARD='
  printf 'CR-80 卡\n' | iconv -f UTF-8 -t GBK
  printf '[Kept]\nNote=不动\n'
} >"$ini"

start_and_exit_through_menu program-on-a-gbk-settings-file

# Each line as UTF-8, or as GBK where it is none.
/usr/bin/python3 - "$ini" <<'PY' || { cat "$ini"; fail "a setting was lost"; }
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
