#!/usr/bin/env bash
# DORNAVE's two runs for a continuous concentration input along the coast.
# The screens go to the terminal as control sequences: they are kept in
# *.screen files here, and each screen's typed line comes from printf.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

show() { echo "--- $1"; tr -d '\r' < "$1"; }

echo "First run (no CENTRE.AUX): two screens, the domain handed back"
status=0; printf '\n\n' | "$BIN/DORNAVE" > first-run.screen || status=$?
echo "exit status $status (the screens are kept in first-run.screen)"
show ADJUST.AUX

echo
echo "The sampling program leaves CENTRE.AUX and CONFLX.AUX"
cp "$here/sampled/CENTRE.AUX" "$here/sampled/CONFLX.AUX" .
show CONFLX.AUX

echo
echo "Second run: earlier Bi-points on the new input are dropped (screen),"
echo "the new group is added to ZATON.AUX"
status=0; printf '\n' | "$BIN/DORNAVE" > second-run.screen || status=$?
echo "exit status $status (the screen is kept in second-run.screen)"
show ZATON.AUX
show INFORM3.AUX
