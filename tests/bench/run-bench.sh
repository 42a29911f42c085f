#!/bin/sh
# Runs the record library benchmark and, when gfortran is installed, the same
# work with gfortran's formatted I/O, and prints their times side by side.
# Usage: run-bench.sh BUILD_DIR  (after building its `benchmarks` target)
set -eu

build=${1:?usage: run-bench.sh BUILD_DIR}
log=$build/bench.log

# Median of five repetitions, as the Fortran side takes it.
if ! cpp=$("$build/suite_bench" --benchmark_repetitions=5 \
             --benchmark_report_aggregates_only=true \
             --benchmark_format=csv 2>"$log"); then
  cat "$log" >&2
  exit 1
fi

# Built only when the configure found gfortran.
compare=no
fortran=""
if [ -x "$build/records_bench_gfortran" ]; then
  compare=yes
  if ! fortran=$("$build/records_bench_gfortran" 2>>"$log"); then
    cat "$log" >&2
    exit 1
  fi
fi

echo "Record library against gfortran's formatted I/O: 5000 values written"
echo "into memory and read back, median milliseconds of five repetitions;"
echo "a ratio above 1 means the library is faster."
echo
printf '%s\n' "$cpp" | awk -v compare="$compare" -v fortran="$fortran" '
  BEGIN {
    FS = ","
    n = split(fortran, lines, "\n")
    for (i = 1; i <= n; i++) {
      split(lines[i], f, " ")
      if (f[1] != "") gf[f[1]] = f[2]
    }
    scale["ns"] = 1e-6; scale["us"] = 1e-3; scale["ms"] = 1; scale["s"] = 1e3
    layout["BM_RealField"] = "real field (10E10.4)"
    layout["BM_Mosaic"] = "mosaic (80I1)"
    layout["BM_PlotSegments"] = "plot segments (4F7.2,I2)"
    order[1] = "BM_RealField"; order[2] = "BM_Mosaic"; order[3] = "BM_PlotSegments"
  }
  {
    name = $1
    gsub(/"/, "", name)
    if (sub(/_median$/, "", name)) cpp[name] = $3 * scale[$5]
  }
  END {
    if (compare == "yes") {
      printf "%-26s %10s %12s %14s\n", "layout", "C++ ms", "gfortran ms", "gfortran/C++"
      for (i = 1; i <= 3; i++) {
        b = order[i]
        if (cpp[b] > 0 && gf[b] > 0)
          printf "%-26s %10.3f %12.3f %13.2fx\n", layout[b], cpp[b], gf[b], gf[b] / cpp[b]
        else
          printf "%-26s %10s %12s %14s\n", layout[b], "missing", "missing", "-"
      }
    } else {
      printf "%-26s %10s\n", "layout", "C++ ms"
      for (i = 1; i <= 3; i++) {
        b = order[i]
        printf "%-26s %10.3f\n", layout[b], cpp[b]
      }
    }
  }'

if [ "$compare" = no ]; then
  echo
  echo "gfortran was not found, so there is no comparison."
fi
