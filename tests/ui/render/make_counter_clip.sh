#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the render tests' source once per build, into OUT_DIR: counter.mp4, 30 s of 640 × 360
# H.264 at 25 frames a second with a 440 Hz AAC sound, each frame writing its own number in
# binary across its top band (ten blocks 64 px wide, the lowest bit on the left, white for 1)
# over a plain grey picture, so that a frame read back from a reel tells where it came from.
# Usage: make_counter_clip.sh OUT_DIR
set -euo pipefail
out=${1:?usage: make_counter_clip.sh OUT_DIR}
work="$out.partial"
rm -rf "$work"
mkdir -p "$work"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=gray:size=640x360:rate=25:duration=30,format=gray,geq=lum='if(lt(Y\,80)\,255*mod(floor(N/pow(2\,floor(X/64)))\,2)\,128)'" \
  -f lavfi -i sine=frequency=440:sample_rate=48000:duration=30 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -keyint_min 25 -sc_threshold 0 \
  -c:a aac -shortest -movflags +faststart "$work/counter.mp4"
# Whole or not at all: a build stopped half-way makes it again.
rm -rf "$out"
mv "$work" "$out"
