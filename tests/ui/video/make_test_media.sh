#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the player tests' media once per build, into OUT_DIR: a 6 s H.264 + AAC clip, 320 × 180,
# a key frame every second (clip.mp4); frame counters at several rates; a portrait phone clip; an
# interlaced clip; a sound-only file; the same cut into 1 s HLS segments (hls/index.m3u8, a
# finished playlist, and hls/live.m3u8, the same without its end: no duration, the player keeps
# asking for more); a .mp4 file holding text (not_a_video.mp4).
# Usage: make_test_media.sh OUT_DIR
set -euo pipefail
out=${1:?usage: make_test_media.sh OUT_DIR}
work="$out.partial"
rm -rf "$work"
mkdir -p "$work/hls"
ffmpeg=(ffmpeg -hide_banner -loglevel error -y)
"${ffmpeg[@]}" -f lavfi -i testsrc=size=320x180:rate=25:duration=6 -f lavfi -i sine=frequency=440:duration=6 \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -keyint_min 25 -sc_threshold 0 \
  -c:a aac -shortest -movflags +faststart "$work/clip.mp4"
"${ffmpeg[@]}" -i "$work/clip.mp4" -c copy -f hls -hls_time 1 -hls_list_size 0 -hls_playlist_type vod \
  -hls_segment_filename "$work/hls/seg%d.ts" "$work/hls/index.m3u8"
grep -v -e '^#EXT-X-ENDLIST' -e '^#EXT-X-PLAYLIST-TYPE' "$work/hls/index.m3u8" > "$work/hls/live.m3u8"
"${ffmpeg[@]}" -f lavfi \
  -i "color=black:size=320x180:rate=25:duration=6,format=gray,geq=lum='if(lt(X\,160)\,16+mod(N\,16)*14\,16+floor(N/16)*14)'" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g 25 -keyint_min 25 -sc_threshold 0 -movflags +faststart \
  "$work/counter.mp4"
# The counter at 30 and 60 frames a second (3 s: the counter reads up to 255), and at a variable
# rate: a frame every 40 ms, then every 60 ms from frame 50, declared at an absurd rate as phones do.
counter="color=black:size=320x180:rate=RATE:duration=DURATION,format=gray,geq=lum='if(lt(X\,160)\,16+mod(N\,16)*14\,16+floor(N/16)*14)'"
for rate in 30 60; do
  c=${counter//RATE/$rate}
  "${ffmpeg[@]}" -f lavfi -i "${c//DURATION/3}" -c:v libx264 -preset ultrafast -pix_fmt yuv420p \
    -g "$rate" -keyint_min "$rate" -sc_threshold 0 -movflags +faststart "$work/counter$rate.mp4"
done
vfr=${counter//RATE/25}
"${ffmpeg[@]}" -f lavfi -i "${vfr//DURATION/4},settb=1/1000,setpts='N*40+if(gt(N\,50)\,(N-50)*20\,0)'" \
  -fps_mode passthrough -enc_time_base 1:1000 -video_track_timescale 90000 -c:v libx264 -preset ultrafast \
  -pix_fmt yuv420p -g 25 -movflags +faststart "$work/counter_vfr.mp4"
# A phone held upright: the frames are stored 320 × 180 (dark left half, light right half) with an
# orientation of a quarter turn.
"${ffmpeg[@]}" -f lavfi -i "color=black:size=320x180:rate=25:duration=2,format=gray,geq=lum='if(lt(X\,160)\,30\,220)'" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p "$work/flat.mp4"
"${ffmpeg[@]}" -i "$work/flat.mp4" -c copy -metadata:s:v:0 rotate=90 "$work/portrait.mp4"
rm "$work/flat.mp4"
# An interlaced camcorder clip whose two fields differ from top to bottom (one dark, one light):
# woven without deinterlacing, every other line is dark.
"${ffmpeg[@]}" -f lavfi -i "color=black:size=320x180:rate=50:duration=2,format=gray,geq=lum='if(mod(N\,2)\,220\,30)',tinterlace=interleave_top,setfield=tff" \
  -c:v libx264 -preset ultrafast -pix_fmt yuv420p -flags +ilme+ildct -x264opts tff=1 -r 25 "$work/interlaced.mts"
# Sound without a picture.
"${ffmpeg[@]}" -f lavfi -i sine=frequency=440:duration=3 -c:a aac "$work/sound_only.m4a"
size=$(stat -c %s "$work/clip.mp4")
head -c $((size * 55 / 100)) "$work/clip.mp4" > "$work/truncated.mp4"
for _ in $(seq 200); do echo "Ceci n'est pas une vidéo."; done > "$work/not_a_video.mp4"
# Whole or not at all: a build stopped half-way makes it again.
rm -rf "$out"
mv "$work" "$out"
