#!/usr/bin/env bash
# list-fooddb.sh [CATEGORY] [DATA-FOLDER]: the shipped descriptions of one category (all when none
# is given), one a line in the order of the food list (FLFOOD.DAT's), each with its SR24 number
# and the source's description it was made from (from fooddb-report.txt), for reading the food
# list as a person browsing it would.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
data=${2:-$here/../../data}
# The descriptions in file order: 65-byte records, the first 31 bytes filled with blanks.
perl -e 'binmode STDIN; $/ = \65; while (<STDIN>) { ($d = substr($_, 0, 31)) =~ s/ +$//; print "$d\n" }' \
  < "$data/FLFOOD.DAT" |
  awk -v c="${1:-}" 'NR == FNR { if (/^Foods by SR24 number/) on = 1; else if (on && NF > 2) {
      id = $1; cat = $2; $1 = ""; $2 = ""; sub(/^  /, ""); split($0, p, " <- ")
      line[p[1]] = $0 "  [" id "]"; category[p[1]] = cat }
      next }
    c == "" || category[$0] == c { print line[$0] }' "$data/fooddb-report.txt" -
