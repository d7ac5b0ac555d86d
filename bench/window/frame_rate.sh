#!/bin/sh
# Windowed frame rate on the largest board with the in-level screen, 540 x 960 under Xvfb on
# the software renderer (LP_NUM_THREADS=6 unless set):
#   bench/window/frame_rate.sh [GAME_BINARY] [RUNS] [LEVEL_FILE]
# Each run plays bench/window/in_level.vqs (28 s of game time, into the level at 6 s) and prints
# the game's own line of frames and seconds; a build with --stats also prints its summary of the
# last 600 frames (frame rate, frame time, CPU a frame, quality level, memory).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
game=${1:-$root/build/release/app/vornique}
runs=${2:-3}
level=${3:-$root/content/Data/LevelData/Level315.json}
stats=""
"$game" --help 2>&1 | grep -q -- --stats && stats=--stats
i=0
while [ "$i" -lt "$runs" ]; do
  data=$(mktemp -d)
  echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
  LP_NUM_THREADS=${LP_NUM_THREADS:-6} xvfb-run -a -s '-screen 0 1280x1024x24' "$game" --data-dir "$data" \
    --script "$here/in_level.vqs" --board "$level" $stats 2>/dev/null | grep '^vornique:' |
    awk '/frames \(/ { f = $2; s = substr($4, 2); printf "%s  -> %.1f fps over the run\n", $0, f / s; next } { print }'
  grep 'Renderer: quality\|Renderer: starting' "$data/vornique.log" | sed 's/^/  /' || true
  rm -rf "$data"
  i=$((i + 1))
done
