#!/usr/bin/env bash
# Regenerates every SVG from the pixel maps and the PNG files from the SVGs.
# The PNGs are checked in so that the program needs no SVG support at run time.
# Needs python3, g++, pkg-config and Qt 6 with its SVG module (qt6-svg-dev).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
icons=$(dirname "$here")
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -fPIC -O1 "$here/svg2png.cpp" -o "$tool/svg2png" $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
export QT_QPA_PLATFORM=offscreen
python3 "$here/make_icons.py" >/dev/null
cd "$icons"
render() { "$tool/svg2png" "$@"; }
# name.png at the design size, name@2x.png at twice the size (Qt picks it on high-density screens)
pair() {
  local svg=$1 size=$2 base=${1%.svg}
  render "$size" "$svg" "$base.png"
  local w=${size%x*} h=${size#*x}
  render "$((w * 2))x$((h * 2))" "$svg" "$base@2x.png"
}
for f in toolbar/*.svg link_offline.svg link_on.svg link_off.svg; do pair "$f" 16x16; done
for f in tree/*.svg; do pair "$f" 15x15; done
for f in commands/*.svg; do pair "$f" 16x16; done
for f in sort/*.svg; do pair "$f" 9x9; done
pair tip/106.svg 32x32
pair tip/114.svg 200x24
render 16 kalvoran-16.svg kalvoran-16.png
for s in 32 48 64 128; do render "$s" kalvoran.svg "kalvoran-$s.png"; done
render 32 cursors/splitter.svg cursors/splitter.png
