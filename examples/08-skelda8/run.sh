#!/usr/bin/env bash
# SKELDA8 on a small bay of 8 x 12 knots (IZVOR.AUX) with three pattern
# current fields: DRAGA0.AUX (fixed fluxes through the open boundary on the
# right), DRAGA1.AUX (a wind-driven gyre) and DRAGA3.AUX (a weak tide);
# DRAGA2.AUX is missing, so DRAGA3.AUX is drawn as panel 3. SKELDA8 asks
# nothing; it keeps a "progressing" line on the console and writes the
# drawing CRTEZ.AUX: a title, the window, then one segment record per
# current vector (code 1), frame side or wet edge (code 0).
set -u
echo "files before:"
ls -1 | sed 's/^/  /'

out=$("$BIN/SKELDA8" </dev/null)
status=$?
# Each progress record goes back to the start of the line (CR) and
# overwrites it: one step before each grid row is read and one before each
# row of vectors is written.
steps=$(printf '%s' "$out" | tr '\r' '\n' | sed '/^$/d')
echo "console: the progress line, overwritten $(printf '%s\n' "$steps" | wc -l) times; its first seven states:"
printf '%s\n' "$steps" | head -n 7 | sed 's/^/  | /'
echo "exit status: $status"

echo "head of CRTEZ.AUX:"
head -n 14 CRTEZ.AUX | tr -d '\r' | sed 's/^/  | /'
echo "  | ..."
echo "segment records:"
tail -n +3 CRTEZ.AUX | tr -d '\r' | awk '{c[$NF]++} END {
  printf "  %d current vectors (code 1), %d frame sides and wet edges (code 0)\n", c[1], c[0] }'
echo "files left:"
ls -1 | sed 's/^/  /'
