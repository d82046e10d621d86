#!/usr/bin/env bash
# Makes the player tests' media once per build, into OUT_DIR: a 6 s H.264 + AAC clip, 320 × 180,
# a key frame every second (clip.mp4); the same cut into 1 s HLS segments (hls/index.m3u8, a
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
size=$(stat -c %s "$work/clip.mp4")
head -c $((size * 55 / 100)) "$work/clip.mp4" > "$work/truncated.mp4"
for _ in $(seq 200); do echo "Ceci n'est pas une vidéo."; done > "$work/not_a_video.mp4"
# Whole or not at all: a build stopped half-way makes it again.
rm -rf "$out"
mv "$work" "$out"
