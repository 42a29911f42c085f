#!/usr/bin/env bash
# STRUCRT on the bay of 8 x 12 knots of the SKELDA8 demo (IZVOR.AUX), with a
# wind-driven gyre as the constructed current field DRAGA.AUX: the user asks
# for the plot file BAY.WPG with labels half a grid step high and a title, draws
# the natural boundary (the coastline of GRANICA.AUX and one pier of
# PIER.AUX), the numerical boundary (the rim of the wet knots and the line
# of OPIER.AUX across the mouth) and moves the legend of the three report
# points of DOPUN1.AUX one grid step to the right. PRESKO, which would let
# the user find the shift, belongs to the procedures outside the suite: a
# stand-in on PATH only says that it was started and with what argument.
set -u
echo "files before:"
ls -1 | sed 's/^/  /'

. "$(dirname "$0")/../presko-stand-in.sh"

# Typed: yes to the plot file, the name BAY, no standard characters but a
# height of 0.5 grid steps, the title, both boundaries, a shift of n1 = 1,
# n2 = 0.
out=$(printf 'y\nBAY\nn\n0.5\nWind-driven gyre\ny\ny\ny\n1 0\n' |
      PATH="$presko_dir:$PATH" "$BIN/STRUCRT")
status=$?
echo "console (typed answers not shown; the bell is left out):"
printf '%s\n' "$out" | tr -d '\r\a' | sed 's/^/  | /'
echo "exit status: $status"

echo "BAY.WPG, $(wc -l < BAY.WPG) records; the title, the frame and the first vectors:"
head -n 12 BAY.WPG | tr -d '\r' | tr '\003' '^' | sed 's/^/  | /'
echo "  | ..."
echo "the report points, the legend (CHAR(3) shown as ^) and the circles:"
first=$(grep -n -a $'LB1\003' BAY.WPG | cut -d: -f1)
tail -n +$((first - 1)) BAY.WPG | tr -d '\r' | tr '\003' '^' | sed 's/^/  | /'
echo "files left:"
ls -1 | sed 's/^/  /'
