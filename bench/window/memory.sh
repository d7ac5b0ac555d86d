#!/bin/sh
# Resident memory of the windowed game, for any build of it:
#   [GAME=binary] [SCRIPT=file.vqs] bench/window/memory.sh [GAME ARGUMENTS...]
#   SCRIPT=none bench/window/memory.sh --autoplay --levels 20 --shop     twenty boards of the bot,
#                                                                        switching themes
# Plays SCRIPT (default: into the level on the largest board, bench/window/in_level.vqs) under
# Xvfb on the software renderer and reads the game's VmRSS and VmHWM (and the resident set's
# anonymous and file-backed parts: the game's and driver's own pages against mapped libraries)
# from /proc once a second,
# printing a reading each time the bot's board count moves on; then the last reading before the
# game quit (and its peak).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
game=${GAME:-$root/build/release/app/vornique}
script=${SCRIPT:-$here/in_level.vqs}
[ $# -gt 0 ] || set -- --board "$root/content/Data/LevelData/Level315.json"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
scripted="--script $script"
[ "$script" = none ] && scripted=""
# shellcheck disable=SC2086
LP_NUM_THREADS=${LP_NUM_THREADS:-6} xvfb-run -a -s '-screen 0 1280x1024x24' "$game" --data-dir "$data" $scripted "$@" \
  >"$data/out" 2>&1 &
boards=0
last=""
while kill -0 $! 2>/dev/null; do
  pid=""
  for p in $(pgrep -f -- "--data-dir $data"); do
    [ "$(cat /proc/$p/comm 2>/dev/null)" = "$(basename "$game" | cut -c1-15)" ] && pid=$p
  done
  if [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; then
    reading=$(awk '/^VmRSS|^VmHWM|^RssAnon|^RssFile/ { printf "%s %.1f MB  ", $1, $2 / 1024 }' "/proc/$pid/status")
    [ -n "$reading" ] && last=$reading
    now=$(grep -c '^board ' "$data/out" || true)
    if [ "$now" != "$boards" ]; then
      boards=$now
      echo "after board $boards: $reading"
    fi
  fi
  sleep 1
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "last reading: $last"
