#!/usr/bin/env bash
# Runs every demo of examples/: each folder NN-name holds the files of a
# working directory under files/ and a script run.sh that runs the programs
# there (answers on standard input) and shows what they left.
set -euo pipefail
bin=$(cd "${1:?usage: run-demo.sh BIN_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for demo in "$here"/[0-9]*/; do
  name=$(basename "$demo")
  work=$(mktemp -d "${TMPDIR:-/tmp}/suite-demo-$name-XXXXXX")
  [ -d "$demo/files" ] && cp -r "$demo/files/." "$work/"
  echo "=== $name (working directory $work)"
  (cd "$work" && BIN="$bin" bash "$demo/run.sh")
  echo
done
