#!/usr/bin/env bash
# list-fooddb.sh [CATEGORY] [REPORT]: the shipped descriptions of one category (all when none is
# given), one a line in the order of the food list, each with its SR24 number and the source's
# description it was made from, for reading the food list as a person browsing it would.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
report=${2:-$here/../../data/fooddb-report.txt}
awk -v c="${1:-}" '/^Foods by SR24 number/ { on = 1; next }
  on && NF > 2 && (c == "" || $2 == c) { id = $1; $1 = ""; $2 = ""; sub(/^  /, ""); print $0 "  [" id "]" }' \
  "$report" | LC_ALL=C sort
