#!/usr/bin/env bash
# Checks the Debian packages the build needs; as root with apt-get at hand it installs the missing
# ones, otherwise it names them and fails. Arguments name further packages a target needs
# (`make bench`: libbenchmark-dev).
set -euo pipefail
need=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev libcli11-dev
  nlohmann-json3-dev mandoc libexpat1-dev "$@")
missing=()
for pkg in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
  echo "Installing missing packages: ${missing[*]}"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" && exit 0
fi
echo "Missing Debian packages: ${missing[*]}" >&2
echo "Install them with: sudo apt-get install ${missing[*]}" >&2
exit 1
