#!/usr/bin/env bash
# make-fooddb.sh BUILD: regenerates data/FLFOOD.DAT, data/FL.HDR and data/fooddb-report.txt from
# the USDA SR24 release, fetching it into tools/fooddb/cache/ when it is not there yet. The SR24
# files come inside a Debian package as a jar of XML files (one per food); only those data files
# are used. Needs: apt-get, dpkg-deb, unzip.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache="$here/cache"
source_dir="$cache/usda_sr24"
importer="$root/$build/tools/fooddb/foodledger-import"

if [ ! -f "$source_dir/foods.index" ]; then
  mkdir -p "$cache"
  work=$(mktemp -d)
  chmod 755 "$work"  # apt drops to its own user to download
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get download cronometer >/dev/null)
  dpkg-deb -x "$work"/cronometer_*.deb "$work/pkg"
  unzip -q -o "$work/pkg/usr/share/cronometer/usda_sr24.jar" 'usda_sr24/*' -d "$cache"
fi

[ -x "$importer" ] || { echo "make-fooddb.sh: build $importer first (make build)" >&2; exit 1; }
"$importer" --sr24 "$source_dir" "$root/data"
