# VASKEL0, then VASKEL1 and VASKEL2, on a closed lagoon of 14 x 22 knots,
# 0.5 km apart, with no open boundary: coast (2) all round, the lower left
# corner land. A river brings 25 m^3/s at (2,8) on the upper coast; it
# leaves through two outlets, 15 at (13,14) on the lower coast and 10 at
# (10,21) on the right-hand coast.
set -euo pipefail

echo "--- ADJUST.AUX (grid, counts, mosaic, the three flow points)"
cat ADJUST.AUX

echo "--- VASKEL0, the user agrees (typed: y)"
status=0
printf 'y\n' | "$BIN/VASKEL0" || status=$?
echo "--- exit status $status; TEMEL1.AUX:"
cat TEMEL1.AUX

echo "--- VASKEL1: no REST.AUX, so not its basin; it ends without a word"
status=0
"$BIN/VASKEL1" || status=$?
echo "--- exit status $status"

echo "--- VASKEL2: walks the coast from beside the river to each outlet and"
echo "    lays each outlet's flux on the band along the walked coast"
status=0
"$BIN/VASKEL2" || status=$?
echo "--- exit status $status; FLOFLX.AUX (the fluxes with their signs turned):"
cat FLOFLX.AUX
echo "--- the head of TEMEL1.AUX (flag 1, then the boundary field row by row,"
echo "    three lines to a grid row): 0 left of the river, 25 where the bands"
echo "    of both outlets lie"
head -n 13 TEMEL1.AUX
echo "--- the whole field, one character a knot: . for 0, c for 25 where the"
echo "    bands of both outlets lie, b for 15 where only the band of the outlet"
echo "    at (13,14) lies (it reaches on past the other outlet), a for 10"
tr -d '\r' < TEMEL1.AUX | awk '
  BEGIN { c[".0000E+00"] = "."; c[".1000E+02"] = "a"
          c[".1500E+02"] = "b"; c[".2500E+02"] = "c" }
  NR > 1 { for (i = 1; i <= NF; i++) v[n++] = ($i in c) ? c[$i] : "?" }
  END { for (k = 0; k < n; k++) printf "%s%s", v[k], (k % 22 == 21) ? "\n" : "" }'
