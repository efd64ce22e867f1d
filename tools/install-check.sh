#!/usr/bin/env bash
# install-check.sh: installs the program into a fresh DESTDIR and runs it from the installed tree
# only, as a new user would: a fresh HOME, an empty current folder, no checkout on the PATH.
# Checks --version, info (which creates and seeds the default data folder) and one start of the
# screen program on a pseudo-terminal (tmux) to its title screen and out through EXIT.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(mktemp -d)
socket="$root/tmux.socket"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$root"' EXIT
mkdir "$root/home" "$root/work"
make --no-print-directory install DESTDIR="$root/dest" PREFIX=/usr/local >/dev/null
bin="$root/dest/usr/local/bin"
user_env=(env -i HOME="$root/home" PATH="$bin:/usr/bin:/bin" LANG=C.UTF-8)

fail() { echo "install-check: $*" >&2; exit 1; }

cd "$root/work"
"${user_env[@]}" foodledger --version
"${user_env[@]}" foodledger info >"$root/info"
head -3 "$root/info"
grep -qx "chosen by: default" "$root/info" || fail "info did not choose the default folder"
cmp -s "$root/home/.local/share/foodledger/FLFOOD.DAT" "$root/dest/usr/local/share/foodledger/FLFOOD.DAT" ||
  fail "the default data folder was not seeded from the installed share folder"

# poll_for TEXT: waits up to 15 s for TEXT in the pane.
poll_for() {
  for _ in $(seq 150); do
    tmux -S "$socket" capture-pane -p 2>/dev/null | grep -qF "$1" && return 0
    [ -s "$root/status" ] && break
    sleep 0.1
  done
  tmux -S "$socket" capture-pane -p 2>/dev/null || true
  fail "no '$1' on the screen"
}
tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "${user_env[*]} TERM=tmux-256color foodledger; echo \$? > $root/status; exec cat"
poll_for "Press Enter to Continue"
tmux -S "$socket" send-keys Enter
poll_for "MAIN MENU:"
tmux -S "$socket" send-keys Up Enter  # Up from the first item is EXIT
for _ in $(seq 150); do [ -s "$root/status" ] && break; sleep 0.1; done
[ "$(cat "$root/status" 2>/dev/null)" = 0 ] || fail "the screen program did not end with status 0"
echo "install-check: the installed program runs from its own tree"
