# BALFLOW on a bay of 12 x 16 knots whose open boundary has three parts:
# the sea along row 11 (part 1, half-cosine profile), a channel in
# column 2 (part 2, linear) and a tidal passage in column 15 (part 3,
# zero net flow). The user's correction takes 1 m^3/s more out through
# the channel; the balance then spreads the remaining net flow over
# parts 1 and 2. Run unattended (argument 1): no question is asked.
set -euo pipefail

echo "--- REST.AUX (start knot, direction, step, steps, flow, flow 2, kind)"
cat REST.AUX
echo "--- CORRECT.AUX (unused, part, added flow)"
cat CORRECT.AUX
echo "--- the mosaic of ADJUST.AUX"
tail -n 12 ADJUST.AUX

echo "--- BALFLOW 1"
status=0
"$BIN/BALFLOW" 1 || status=$?
echo "--- exit status $status; the head of TEMEL2.AUX: the line 1, then the field"
echo "    row by row, 16 values in two lines per grid row. Rows 1 to 3: the"
echo "    coast from the channel round to the passage carries the total, 0;"
echo "    rows 4 to 6: the channel (column 2 and its sides) falls to 0 at its"
echo "    upper end, the passage (columns 14 to 16) dips to -2 x 3 and back"
head -n 13 TEMEL2.AUX
echo "--- its last three grid rows: along the sea (row 11 and its side rows)"
echo "    the flow rises from 0 at (11,13) to the corrected 11.48 at (11,4);"
echo "    the coast from there to the channel carries 11.48"
tail -n 6 TEMEL2.AUX
