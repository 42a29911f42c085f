#!/usr/bin/env bash
# KONCRT on the bay of 8 x 12 knots of the SKELDA8 demo (IZVOR.AUX), with the
# isolines of an estimated nitrate field around the river mouth at the open
# boundary: two half rings of segments in POLUPO.AUX (codes 1 and 2, filed
# by code and row), the rim of the numerical knots in MOSAIC.AUX, three
# measuring stations in TOCKE.AUX and the legend of the two codes
# (DOPUN2.AUX, POINT.AUX). LEGEND.AUX gives the unit and the title, so no
# title is asked. The user asks for the plot file MOUTH.WPG with labels half
# a grid step high, draws both boundaries and the stations, and moves the
# legend one grid step to the right. PRESKO, which would let the user find
# the shift, belongs to the procedures outside the suite: a stand-in on PATH
# only says that it was started and with what argument (11, from the letter
# A of PACKAGE.AUX).
set -u
echo "files before:"
ls -1 | sed 's/^/  /'

. "$(dirname "$0")/../presko-stand-in.sh"

# Typed: the name MOUTH, no standard characters but a height of 0.5 grid
# steps, yes (empty lines) to both boundaries and to the stations, a shift
# of the legend, nx = 1, ny = 0.
out=$(printf 'MOUTH\nn\n0.5\n\n\n\ny\n1 0\n' |
      PATH="$presko_dir:$PATH" "$BIN/KONCRT")
status=$?
echo "console (typed answers not shown):"
printf '%s\n' "$out" | tr -d '\r' | sed 's/^/  | /'
echo "exit status: $status"

echo "MOUTH.WPG, $(wc -l < MOUTH.WPG) records (CHAR(3) shown as ^):"
echo "the title and the frame:"
head -n 8 MOUTH.WPG | tr -d '\r' | tr '\003' '^' | sed 's/^/  | /'
echo "the isolines, each chain one move and its draws:"
first=$(grep -n -a '^"PU;PA,  2.60,  9.80;"' MOUTH.WPG | cut -d: -f1)
sed -n "${first},$((first + 17))p" MOUTH.WPG | tr -d '\r' | sed 's/^/  | /'
echo "the stations and the legend:"
first=$(grep -n -a $'LBS1 \003' MOUTH.WPG | cut -d: -f1)
tail -n +$((first - 1)) MOUTH.WPG | tr -d '\r' | tr '\003' '^' | sed 's/^/  | /'
echo "files left:"
ls -1 | sed 's/^/  /'
