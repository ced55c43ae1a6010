#!/usr/bin/env bash
# Draws the theme icons from the program's own 32x32 icon: whole-pixel scaling keeps its pixel
# art crisp, and the 16-pixel icon averages each block of four pixels. Needs ImageMagick; run it
# after changing resources/bitmaps/icon_1.xpm and commit the pictures it writes.
set -euo pipefail
cd "$(dirname "$0")"
source=../../resources/bitmaps/icon_1.xpm
for size in 16 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    filter=point
    [ "$size" -lt 32 ] && filter=box
    convert "$source" -filter "$filter" -resize "${size}x${size}" -strip \
        "PNG32:hicolor/${size}x${size}/apps/vlor.png"
done
