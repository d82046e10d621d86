#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ (clang, ASan, UBSan) into build-fuzz/ and runs each for
# SECONDS (60 by default). Each target starts from the JSON files of tests/fixtures and the
# dictionary fuzz/velorix.dict; what it learns stays in build-fuzz/corpus/<target>/ for the next
# run, and every input that broke it in this run is kept in build-fuzz/findings/<target>/ (emptied
# when the run starts). The last lines give, per target, the executions, the corpus size and the
# findings; the exit status is 1 when there is any.
#
# A finding goes into tests/fixtures/fuzz/ once fixed; the received-files tests replay that
# folder. To replay one input by hand: build-fuzz/fuzz/<target> FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case $seconds in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

# clang 14, its libFuzzer and sanitizer runtimes, and llvm-symbolizer for readable reports.
bash scripts/install-deps.sh clang libclang-rt-14-dev llvm-14
jobs=$(nproc 2>/dev/null || echo 2)
targets=(fuzz_snapshot fuzz_match_import fuzz_custom_actions)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELORIX_FUZZ=ON \
    -DVELORIX_WERROR=ON -DBUILD_TESTING=OFF -DVELORIX_BENCHMARKS=OFF >/dev/null
nice -n 10 cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

# The targets write library folders: everything they write lands here, in memory when the
# machine has /dev/shm (every import syncs its file), never in the user's folders.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/velorix-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/tmp"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if command -v llvm-symbolizer-14 >/dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

summary=()
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  # Seeds: every JSON file the tests read (match files, library entries, custom actions and
  # the inputs that once broke a target); the corpus keeps what earlier runs found.
  find tests/fixtures -name '*.json' -type f -exec cp -n -t "$corpus" {} +
  log=build-fuzz/$t.log
  echo "== $t: ${seconds}s (log: $log)"
  # One worker process, restarted after a finding, so that one fault does not end the run
  # before the others are looked for.
  status=0
  nice -n 10 "build-fuzz/fuzz/$t" "$corpus" -dict=fuzz/velorix.dict -max_total_time="$seconds" \
      -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -rss_limit_mb=2048 -timeout=20 \
      -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
  execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  count=$(find "$corpus" -type f | wc -l)
  found=$(find "$findings" -type f | wc -l)
  summary+=("$(printf '%-20s %10s executions  %6d inputs in corpus  %3d finding(s)%s' "$t" "${execs:-0}" \
      "$count" "$found" "$([ "$status" -ne 0 ] && echo "  (exit $status, see $log)")")")
done

echo
printf '%s\n' "${summary[@]}"
if [ -n "$(find build-fuzz/findings -type f)" ]; then
  echo
  echo "Findings (replay with build-fuzz/fuzz/<target> FILE):"
  find build-fuzz/findings -type f | sort
  exit 1
fi
