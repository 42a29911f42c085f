#!/usr/bin/env bash
# KVARNIS on a basin of 6 x 8 knots with a global (mean) field that rises
# by 0.5 a row and 0.25 a column, G(I,J) = 2 + 0.5*I + 0.25*J, and eight
# measured data in grid coordinates (knot (I,J) at X = I, Y = J). Two of
# them lie outside the grid: (6.5, 4.0) and (1.0, 9.2).
set -euo pipefail

show() { echo "--- $1"; tr -d '\r' < "$1"; }

show MEASUR.AUX

echo
echo "1. With the global field (MEANFI.DAT): each value becomes its deviation"
echo "   from the field interpolated at its position; (3,4), a knot, has"
echo "   G = 4.5 and 5.10 becomes .60; the data outside the grid are skipped."
status=0; "$BIN/KVARNIS" || status=$?
echo "exit status $status"
show PRODAT.AUX

echo
echo "2. Without a global field the data are copied unchanged, those outside"
echo "   the grid included (the procedure removes the old PRODAT.AUX first)."
rm PRODAT.AUX
mv MEANFI.DAT MEANFI.SAV
status=0; "$BIN/KVARNIS" || status=$?
echo "exit status $status"
show PRODAT.AUX
mv MEANFI.SAV MEANFI.DAT
rm PRODAT.AUX

echo
echo "3. Drawings of the current fields exist (CRTEZ.AUX): the abort offer in"
echo "   a box on the screen. The user stops (typed: n), SLOJ.AUX is deleted"
echo "   and nothing else is done. The screen goes to abort.screen; its texts:"
printf ' 1\r\n' > CRTEZ.AUX
status=0; printf 'n\n' | "$BIN/KVARNIS" > abort.screen || status=$?
sed -E 's/\x1b\[2J\x1b\[H/\n<screen cleared>/g
        s/\x1b\[([0-9]+);([0-9]+)H/\n[row \1, column \2] /g
        s/\x1b\[[0-9;?]*[A-Za-z]//g' abort.screen | tr -d '\r' | sed 's/^/  | /'
echo
echo "exit status $status; files left:"
ls -1 | sed 's/^/  /'
