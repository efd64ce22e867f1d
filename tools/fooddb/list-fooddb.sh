#!/usr/bin/env bash
# list-fooddb.sh [CATEGORY] [REPORT]: the shipped descriptions of one category (all when none is
# given), one a line, each with the source's description it was made from, for reading the food
# list as a person browsing it would.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
report=${2:-$here/../../data/fooddb-report.txt}
awk -v c="${1:-}" '/^Kept foods/ { on = 1; next }
  on && NF > 2 && (c == "" || $2 == c) { $1 = ""; sub(/^ /, ""); print }' "$report"
