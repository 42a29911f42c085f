# Sourced by the demos of KONCRT and STRUCRT. PRESKO belongs to the procedures
# outside the suite: this puts a stand-in PRESKO.EXE in a temporary folder that
# only says that it was started and with what argument; run the program with
# PATH="$presko_dir:$PATH". No command interpreter takes part (COMSPEC unset),
# so the program starts the stand-in itself.
unset COMSPEC
presko_dir=$(mktemp -d "${TMPDIR:-/tmp}/suite-demo-presko-XXXXXX")
trap 'rm -rf "$presko_dir"' EXIT
printf '#!/bin/sh\necho "  (PRESKO started with the argument $1)"\n' > "$presko_dir/PRESKO.EXE"
chmod +x "$presko_dir/PRESKO.EXE"
