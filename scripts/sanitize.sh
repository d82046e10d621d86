#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang 14, warnings as
# errors, so it also keeps the tree building with clang) into build-asan/, then runs the whole
# test suite offscreen. Undefined behaviour fails the test it happens in; a leak fails it too,
# except those inside GStreamer, GLib and PulseAudio (scripts/lsan.supp), which Qt Multimedia
# loads and which keep one-time allocations until exit. Prints ctest's summary; the exit status
# is ctest's.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang 14, its libFuzzer and sanitizer runtimes, and llvm-symbolizer for readable reports.
bash scripts/install-deps.sh clang libclang-rt-14-dev llvm-14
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
# The whole output stays in build-asan/ctest.log; the failures and the summaries are shown.
nice -n 10 ctest --output-on-failure -j"$jobs" --timeout 600 >ctest.log 2>&1 || status=$?
# The media libraries that the screens with a video load are built without frame pointers: the
# fast unwinder loses their frames in a leak's stack, and the suppressions cannot recognise it.
# The slower one keeps them but would throw the timed tests off, so only the tests that failed
# run again with it, and that second verdict counts (the first stays in the log).
if [ "${status:-0}" -ne 0 ]; then
  status=0
  echo "== the failed tests again, with the slower unwinder" >>ctest.log
  ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 \
      nice -n 10 ctest --output-on-failure --timeout 600 --rerun-failed >>ctest.log 2>&1 || status=$?
fi
grep -E '^== |tests passed|\((Failed|Timeout|SEGFAULT|Subprocess aborted)\)' ctest.log || true
exit "${status:-0}"
