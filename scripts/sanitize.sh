#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang 14, warnings as
# errors, so it also keeps the tree building with clang) into build-asan/, then runs the whole
# test suite offscreen. Undefined behaviour fails the test it happens in; a leak fails it too,
# except those inside GStreamer, GLib and PulseAudio (scripts/lsan.supp), which Qt Multimedia
# loads and which keep one-time allocations until exit. Prints ctest's summary; the exit status
# is ctest's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
bash scripts/install-sanitizer-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORIX_WERROR=ON \
    -DVELORIX_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    >/dev/null
# The build lists each test program's cases by running it, so the options above apply there too.
nice -n 10 cmake --build build-asan -j"$jobs"

export QT_QPA_PLATFORM=offscreen
cd build-asan
# The whole output stays in build-asan/ctest.log; the failures and the summary are shown.
# The video tests load the media libraries, which are built without frame pointers: only the
# slower unwinder records their frames at each allocation, and the suppressions need those
# frames to recognise their leaks. Everywhere else the fast one keeps the timed tests in time.
media=ui_video_tests
nice -n 10 ctest --output-on-failure -j"$jobs" --timeout 600 -LE "^$media\$" >ctest.log 2>&1 || status=$?
ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 \
    nice -n 10 ctest --output-on-failure -j"$jobs" --timeout 600 -L "^$media\$" >>ctest.log 2>&1 || status=$?
grep -E 'tests passed|tests failed|\(Failed\)|\(Timeout\)|\(SEGFAULT\)|Exception' ctest.log || true
exit "${status:-0}"
