#!/usr/bin/env bash
# seed-data.sh DIR SOURCE: creates the data folder DIR and copies the shipped food files into it
# where they are absent. A file the user already has is never overwritten: FLFOOD.DAT holds
# their own foods.
set -euo pipefail
dir=$1 src=$2
mkdir -p "$dir"
for f in FLFOOD.DAT FL.HDR; do
  [ -e "$dir/$f" ] || cp "$src/$f" "$dir/$f"
done
