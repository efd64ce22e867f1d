#!/usr/bin/env bash
# terminal.sh BUILD [PROGRAM]: the program on a pseudo-terminal with the shipped food files, as
# xterm-256color and tmux-256color: start-up time, peak memory, bytes and write() calls per key
# beside the fewest bytes for the same change, idle wake-ups. PROGRAM defaults to BUILD/foodledger.
set -euo pipefail
build=$1
program=${2:-$build/foodledger}
exec "$build/bench/terminal_pty" "$(realpath "$program")" "$(realpath data)"
