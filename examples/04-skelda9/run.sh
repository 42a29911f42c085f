#!/usr/bin/env bash
# SKELDA9 after a current field was constructed from two components
# (GLOBAL.AUX, DRAGA.AUX) while results of an earlier processing of
# concentration data are still there (ZATON.AUX, REZUL.AUX, ...): the user
# repeats the construction ("y"), agrees to erase the old results ("y") and
# presses ENTER at the pause. SKELDA9 reads none of these files; it tests
# their presence and deletes them.
set -u
echo "files before:"
ls -1 | sed 's/^/  /'

out=$(printf 'y\ny\n\n' | "$BIN/SKELDA9")
status=$?

# The terminal output without its screen control sequences: each text
# position starts a new line, colours and the like are dropped.
echo "terminal output:"
printf '%s\n' "$out" |
  sed -E 's/\x1b\[[0-9]+;[0-9]+H/\n/g; s/\x1b[][0-9;?]*[A-Za-z]//g; s/\x1bc//g' |
  tr -d '\r\f\b' | cat -s | sed 's/^/  | /'

echo "exit status: $status"
echo "files left:"
ls -1 | sed 's/^/  /'
