#!/usr/bin/env bash
# find_exec.sh BUILD [PROGRAM]: `foodledger find milk` from exec to exit on the shipped food
# files, beside `grep -c MILK FLFOOD.DAT` in the same run (hyperfine). PROGRAM defaults to
# BUILD/foodledger.
set -euo pipefail
build=$1
program=$(realpath "${2:-$build/foodledger}")
data=$(realpath data)
command -v hyperfine >/dev/null || { echo "find_exec.sh: hyperfine is not installed" >&2; exit 0; }
hyperfine -N --warmup 20 --runs 200 --style basic \
  "grep -c MILK $data/FLFOOD.DAT" \
  "$program --data $data find milk"
