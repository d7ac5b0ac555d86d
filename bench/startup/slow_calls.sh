#!/bin/sh
# Where the first frames' time goes, call by call, windowed on the software renderer under Xvfb:
#   bench/startup/slow_calls.sh [GAME_BINARY] [FRAMES]
# Prints each window, context, shader, upload, draw, copy and swap call over 0.5 ms in the game's
# first FRAMES frames (default 2), then the game's own line saying when the first frame was on
# screen. Works on any build of the game.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/release/app/vornique}
frames=${2:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/slow_calls.so" "$here/slow_calls.c" -ldl
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
LP_NUM_THREADS=${LP_NUM_THREADS:-6} LD_PRELOAD="$work/slow_calls.so" xvfb-run -a -s '-screen 0 1280x1024x24' \
  "$game" --data-dir "$work/data" --frames "$frames" 2>&1 >/dev/null | grep -E '^slow-call|first frame was on screen'
