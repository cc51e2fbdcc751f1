#!/usr/bin/env bash
# Opens the sample card in the real program and keeps a screenshot of the main window,
# then closes it through its File menu.
set -u
program=$1 samples=$2
source "$(dirname "$0")/program_session.sh"
cp "$samples/StaffCard.qelmap" "$samples/StaffCard.db" "$work/"
start_and_exit_through_menu main-window "$work/StaffCard.qelmap"
echo "main window shown on the sample"
