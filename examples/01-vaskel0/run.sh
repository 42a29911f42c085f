# VASKEL0 on a small bay: 16 x 24 knots, 0.5 km apart, open to the sea
# along its last row, with an island of coastal knots in the middle.
set -euo pipefail

echo "--- IZVOR.AUX"
cat IZVOR.AUX

echo "--- VASKEL0, the user agrees (typed: y)"
status=0
printf 'y\n' | "$BIN/VASKEL0" || status=$?
echo "--- exit status $status; TEMEL1.AUX:"
cat TEMEL1.AUX

# The procedure that runs VASKEL0 removes its old output first.
rm TEMEL1.AUX
echo "--- VASKEL0 again, the user disagrees (typed: n, then 6.5)"
status=0
printf 'n\n6.5\n' | "$BIN/VASKEL0" || status=$?
echo "--- exit status $status; TEMEL1.AUX:"
cat TEMEL1.AUX
