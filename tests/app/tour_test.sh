#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# velorix-tour: --help prints its usage and writes nothing; a tour writes its pictures into the
# folder it is given and nothing into the user's folders (home, data, settings, cache).
# Usage: tour_test.sh VELORIX_TOUR
set -euo pipefail
tour=${1:?usage: tour_test.sh VELORIX_TOUR}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -m 700 "$root/home" "$root/data" "$root/config" "$root/cache" "$root/runtime" "$root/cwd"
export HOME=$root/home XDG_DATA_HOME=$root/data XDG_CONFIG_HOME=$root/config XDG_CACHE_HOME=$root/cache
export XDG_RUNTIME_DIR=$root/runtime QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$root/cwd"
"$tour" --help > help.txt || fail "--help exited with $?"
grep -q '^usage: velorix-tour OUTDIR' help.txt || fail "--help printed: $(cat help.txt)"
rm help.txt
[[ -z $(ls -A) ]] || fail "--help wrote $(ls -A)"
"$tour" "$root/out" > /dev/null 2> tour.log || fail "the tour exited with $?: $(tail -5 tour.log)"
rm tour.log
ls "$root/out"/*.png > /dev/null || fail "no picture in the folder given"
for dir in home data config cache cwd; do
  left=$(find "$root/$dir" -mindepth 1 | head -3)
  [[ -z $left ]] || fail "the tour wrote outside its folder: $left"
done
echo "ok"
