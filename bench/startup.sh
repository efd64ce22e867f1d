#!/usr/bin/env bash
# startup.sh BUILD [PROGRAM]: the start-up pair, from exec to exit: `foodledger --version` and
# `foodledger info` (on the shipped food files) against a C++ program that prints one line, built
# with the same flags (BUILD/bench/one_line), measured with hyperfine. PROGRAM defaults to
# BUILD/foodledger.
set -euo pipefail
build=$1
program=$(realpath "${2:-$build/foodledger}")
floor=$(realpath "$build/bench/one_line")
if ! command -v hyperfine >/dev/null; then
  echo "startup.sh: hyperfine is not installed (make bench installs it); skipped"
  exit 0
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp data/FLFOOD.DAT data/FL.HDR "$folder"
hyperfine --shell=none --warmup 20 --min-runs 300 --style basic --export-json "$folder/times.json" \
  --command-name "one line (floor)" "$floor" \
  --command-name "foodledger --version" "$program --version" \
  --command-name "foodledger info" "$program --data $folder info" >/dev/null
# Medians from the JSON, in the order above (seconds): steadier than means on a busy machine.
mapfile -t medians < <(grep -o '"median": *[0-9.e-]*' "$folder/times.json" | grep -o '[0-9.e-]*$')
awk -v floor="${medians[0]}" -v version="${medians[1]}" -v info="${medians[2]}" 'BEGIN {
  printf "  median from exec to exit\n  %-22s %8.3f ms\n", "one line (floor)", floor * 1000
  printf "  %-22s %8.3f ms  %.2fx the floor\n", "foodledger --version", version * 1000, version / floor
  printf "  %-22s %8.3f ms  %.2fx the floor\n", "foodledger info", info * 1000, info / floor
}'
