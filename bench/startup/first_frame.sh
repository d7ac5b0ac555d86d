#!/bin/sh
# Start to the first drawn frame, windowed, on the software renderer under Xvfb:
#   bench/startup/first_frame.sh [GAME_BINARY] [RUNS]
# Runs the game RUNS times (default 15) to its third frame and prints each run's time from the
# program's start to its first frame on screen and the CPU used by then, then the medians.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/release/app/vornique}
runs=${2:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/first_swap.so" "$here/first_swap.c" -ldl
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
i=0
while [ "$i" -lt "$runs" ]; do
  mkdir -p "$work/data$i"
  LP_NUM_THREADS=${LP_NUM_THREADS:-6} LD_PRELOAD="$work/first_swap.so" xvfb-run -a -s '-screen 0 1280x1024x24' \
    "$game" --data-dir "$work/data$i" --frames 3 2>&1 >/dev/null | grep '^first-swap' | tee -a "$work/times"
  i=$((i + 1))
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
sort -n -k2 "$work/times" | awk '{ t[NR] = $2 } END { printf "median of %d runs: %.1f ms after start\n", NR, t[int((NR + 1) / 2)] }'
sort -n -k6 "$work/times" | awk '{ c[NR] = $6 } END { printf "median CPU by then: %.1f ms\n", c[int((NR + 1) / 2)] }'
