#!/usr/bin/env bash
# SKELDA9 after a current field was constructed from two components
# (GLOBAL.AUX, DRAGA.AUX) while results of an earlier processing of
# concentration data are still there (ZATON.AUX, REZUL.AUX, ...): the user
# repeats the construction ("y"), agrees to erase the old results ("y") and
# presses ENTER at the pause. SKELDA9 reads none of these files (only
# INDCOL.DAT, the screen colours); it tests their presence and deletes them.
set -u
echo "files before:"
ls -1 | sed 's/^/  /'

out=$(printf 'y\ny\n\n' | "$BIN/SKELDA9")
status=$?

# The terminal output as a readable log: each screen text is shown with the
# row and column it was written at, colour changes are left out.
echo "terminal output (typed answers not shown):"
printf '%s\n' "$out" |
  sed -E 's/\x1b\[0m\x1b\[2J\x1b\[H\x1b\[\?25h/\n<video mode restored>\n/g
          s/\x1b\[2J\x1b\[H/\n<screen cleared>/g
          s/\x1b\[([0-9]+);([0-9]+)H/\n[row \1, column \2] /g
          s/\x1b\[[0-9;?]*[A-Za-z]//g' |
  tr -d '\r' | sed 's/^/  | /'

echo "exit status: $status"
echo "files left:"
ls -1 | sed 's/^/  /'
