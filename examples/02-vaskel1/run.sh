# VASKEL0, then VASKEL1, on a bay of 14 x 22 knots, 0.5 km apart: coast
# (2) round three sides, the open boundary (3) along row 13 as one part
# from (13,4) to (13,19), and one flow point, a river of 25 m^3/s at
# (2,12) on the upper coast.
set -euo pipefail

echo "--- ADJUST.AUX (grid, counts, mosaic, flow point) and REST.AUX"
cat ADJUST.AUX
cat REST.AUX

echo "--- VASKEL0, the user agrees (typed: y)"
status=0
printf 'y\n' | "$BIN/VASKEL0" || status=$?
echo "--- exit status $status; TEMEL1.AUX:"
cat TEMEL1.AUX

echo "--- VASKEL1: walks from the nearer end of the part, (13,19), up the"
echo "    right-hand coast to the river and spreads its flux along the part"
status=0
"$BIN/VASKEL1" || status=$?
echo "--- exit status $status; FLOFLX.AUX:"
cat FLOFLX.AUX
echo "--- the head of TEMEL1.AUX (flag 1, then the boundary field row by row)"
head -n 13 TEMEL1.AUX
echo "--- its last three grid rows: the open boundary (row 13), the river's"
echo "    flux falling off along it from the end the walk started at, between"
echo "    its side knots in rows 12 and 14, which take the same values"
tail -n 9 TEMEL1.AUX
