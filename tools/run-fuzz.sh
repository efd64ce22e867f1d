#!/usr/bin/env bash
# Runs every libFuzzer target of a `make fuzz` build for SECONDS each, one after the other, from a
# working copy of its seed corpus (fuzz/corpus/<reader>, never written to). New inputs go to
# BUILD/fuzz-corpus/<reader>; a crash leaves crash-* in BUILD/fuzz-findings/<reader>.
#   tools/run-fuzz.sh BUILD SECONDS [READER ...]
set -euo pipefail
build=$1 seconds=$2
shift 2
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for target in "$build"/fuzz/fuzz_*; do readers+=("${target##*/fuzz_}"); done
fi
# The file readers write their input to a folder per run: on a RAM disk the fsyncs cost nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for reader in "${readers[@]}"; do
  work="$build/fuzz-corpus/$reader" findings="$build/fuzz-findings/$reader"
  mkdir -p "$work" "$findings"
  echo "== $reader: ${seconds}s"
  "$build/fuzz/fuzz_$reader" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$reader" || status=1
done
exit $status
