#!/usr/bin/env bash
# The tools' figures of docs/performance.md: the replay of every level file and the bot's headless
# run, each on two cores. Run from a release build folder: bench/sim/tools.sh [CORES]
set -euo pipefail
cores=${1:-0,1}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/time -f "replay: wall %e s, user %U s, max resident %M KB" \
  taskset -c "$cores" ./app/vornique-tool replay --all --jobs 2 2>&1 | grep -v '^\['
# Status 5: the bot got stuck and stopped early; its summary still gives the pace.
/usr/bin/time -f "autoplay: wall %e s, max resident %M KB" \
  taskset -c "$cores" ./app/vornique --headless --autoplay --levels 100 --data-dir "$data" 2>&1 |
  grep -E '^autoplay|^  stopped|wall' || true
