#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velorix and runs its benchmarks: the Google Benchmark programs (each one's figures
# also saved as JSON in build/bench/<program>.json), then the start-up time of the real window
# against a bare Qt window, as medians of whole-process runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORIX_WERROR=ON -DVELORIX_BENCHMARKS=ON >/dev/null
cmake --build build -j"$jobs"

# Everything the benchmarks and the probes write lands here, never in the user's folders.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"

echo
# Three repetitions: disk flushes and page faults on a virtual machine vary from one run to
# the next, and the median of three is steadier than any single run. The file keeps every
# repetition; the table shows their aggregates.
# Each program's figures as JSON, one file per program, next to the programs.
json_out() {
    echo "--benchmark_out=build/bench/$1.json --benchmark_out_format=json"
}
build/bench/velorix_bench --benchmark_repetitions=3 --benchmark_display_aggregates_only=true $(json_out velorix_bench)

echo
# The dialogs on a real X display, where opening one costs the window system's round trips,
# and the analysis list's wheel steps and filter chips from the input to the paint, next to a
# bare QListView (offscreen when xvfb-run is missing; Qt's note that it has no window manager is
# left out). Saved as ui_bench_dialogs.json.
dialogs="--benchmark_filter=Dialog|Picker|Strokes|Drawing|WheelStep|ChipToPaint|BareList --benchmark_repetitions=5"
dialogs="$dialogs --benchmark_display_aggregates_only=true"
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb build/bench/ui_bench $dialogs \
        $(json_out ui_bench_dialogs)
else
    echo "xvfb-run missing: the dialogs offscreen, their figures are not the ones of bench/README.md"
    QT_QPA_PLATFORM=offscreen build/bench/ui_bench $dialogs $(json_out ui_bench_dialogs) \
        2> >(grep -v propagateSizeHints >&2)
fi
# The library screens, offscreen, next to the listing of the same folder, and a filter chip
# tapped on the analysis screen of a long match: ui_bench_library.json.
QT_QPA_PLATFORM=offscreen build/bench/ui_bench --benchmark_filter='Library|SavedMatches|Season|AnalysisFilterRepaint' \
    --benchmark_repetitions=5 --benchmark_display_aggregates_only=true $(json_out ui_bench_library) \
    2> >(grep -v propagateSizeHints >&2)

echo
# The printed match report (its own offscreen QGuiApplication: it draws text).
build/bench/export_bench --benchmark_repetitions=3 --benchmark_display_aggregates_only=true $(json_out export_bench)

echo
# The match video on a 1080p clip it makes with ffmpeg, on a real X display (offscreen when
# xvfb-run is missing): the jumps, the steps, and playback against GStreamer alone (about three
# minutes; the audio device warnings are left out).
video_filter() { grep -v -e ALSA -e 'AL lib' -e PulseAudio -e 'qt.multimedia' -e RHI -e propagateSizeHints >&2; }
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb build/bench/video_bench \
        --benchmark_display_aggregates_only=true $(json_out video_bench) 2> >(video_filter)
else
    build/bench/video_bench --benchmark_display_aggregates_only=true $(json_out video_bench) 2> >(video_filter)
fi
echo
# Camera mode on the test camera: start to first picture, and 60 s of recording against
# gst-launch-1.0 running the same pipeline (about two and a half minutes).
build/bench/camera_bench $(json_out camera_bench) 2> >(video_filter)
echo
# A 160 s reel of 10 clips from a 1080p source at 720p, against gst-launch-1.0 encoding the
# same 160 s; GES's smart rendering of the same cuts against its full render; the player picker
# while a reel renders (three of each: about five minutes).
build/bench/render_bench --benchmark_display_aggregates_only=true $(json_out render_bench) 2> >(video_filter)
echo "Saved: build/bench/velorix_bench.json ui_bench_dialogs.json ui_bench_library.json export_bench.json video_bench.json camera_bench.json render_bench.json"

probe=$PWD/build/bench/startup_probe
warmups=2
runs=20

# Wall time of one whole run of the probe, in microseconds. With FIRST_START set, GStreamer's
# registry cache (GST_REGISTRY) is removed first, as on a user's very first start.
time_once() {
    local start end
    if [[ -n ${FIRST_START:-} ]]; then
        rm -f "$GST_REGISTRY"
    fi
    start=$(date +%s%N)
    if ! timeout 30 "$probe" "$1" >/dev/null 2>&1; then
        echo "startup_probe $1 failed" >&2
        return 1
    fi
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

# Median of the numbers on stdin.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# Runs both probes in turn (so that both see the same load), warm-ups first, and prints
# the medians and their ratio. $1 names the platform in the report, $2 is the target ratio.
startup_series() {
    local i bare=() app=()
    for ((i = 0; i < warmups; ++i)); do
        time_once bare >/dev/null
        time_once app >/dev/null
    done
    for ((i = 0; i < runs; ++i)); do
        bare+=("$(time_once bare)")
        app+=("$(time_once app)")
    done
    local mb ma
    mb=$(printf '%s\n' "${bare[@]}" | median)
    ma=$(printf '%s\n' "${app[@]}" | median)
    awk -v p="$1" -v t="$2" -v n="$runs" -v b="$mb" -v a="$ma" 'BEGIN {
        printf "%-18s bare %7.1f ms   app %7.1f ms   app/bare %.2f (target <= %.2f: %s)   medians of %d runs\n",
               p, b / 1000, a / 1000, a / b, t, (a <= t * b) ? "pass" : "MISS", n }'
}

echo
echo "Start-up to the first paint (startup_probe):"
QT_QPA_PLATFORM=offscreen startup_series offscreen 1.5
if command -v xvfb-run >/dev/null; then
    # One X server for the whole series, so that its own start is not counted. Then a user's
    # first start: GStreamer's registry cache missing at every run.
    export probe warmups runs
    first_registry="$scratch/cache/first-start-registry.bin"
    xvfb-run -a env QT_QPA_PLATFORM=xcb bash -c "set -euo pipefail; $(declare -f time_once median startup_series)
        startup_series xvfb 1.5
        FIRST_START=1 GST_REGISTRY='$first_registry' startup_series 'xvfb, first start' 2.0"
fi
