#!/bin/sh
# The first frame as the window shows it, from two builds, and how many pixels differ:
#   bench/startup/first_picture.sh BEFORE_BINARY AFTER_BINARY [FOLDER]
# Writes before.ppm and after.ppm into FOLDER (default: a temporary one, removed after) and
# prints ImageMagick's count of differing pixels (0: the same picture).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
before=$1
after=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${3:-$work}
mkdir -p "$out"
cc -O2 -shared -fPIC -o "$work/first_picture.so" "$here/first_picture.c" -ldl
for which in before after; do
  if [ "$which" = before ]; then game=$before; else game=$after; fi
  FIRST_PICTURE="$out/$which.ppm" LD_PRELOAD="$work/first_picture.so" xvfb-run -a -s '-screen 0 1280x1024x24' \
    "$game" --data-dir "$work/data-$which" --frames 2 >/dev/null 2>&1
done
echo "pixels that differ: $(compare -metric AE "$out/before.ppm" "$out/after.ppm" null: 2>&1 || true)"
