#!/usr/bin/env bash
# run-bench.sh BUILD: runs every benchmark program built in BUILD/bench, then every benchmark
# script in bench/ (bench/*.sh, each given the build folder). Figures are printed, never judged.
set -euo pipefail
build=$1
shopt -s nullglob
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_counters_tabular=true
done
for script in bench/*.sh; do
  echo "== $(basename "$script")"
  bash "$script" "$build"
done
