#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the C++ files under the given folders are formatted as .clang-format at the root
# of the tree says (clang-format 14, Debian 12's). tests/fixtures is data, not code: left out.
# Usage: check-format.sh ROOT FOLDER...
# Prints each file that drifts, and what clang-format would change in it, and exits 1 then.
set -euo pipefail
root=${1:?usage: check-format.sh ROOT FOLDER...}
shift
style=$(cd "$(dirname "$0")/.." && pwd)/.clang-format
cd "$root"
drift=0
while IFS= read -r -d '' file; do
  if ! clang-format --style="file:$style" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file: not formatted (clang-format -i $file)"
    diff <(cat "$file") <(clang-format --style="file:$style" "$file") | head -n 20 || true
    drift=$((drift + 1))
  fi
done < <(find "$@" -path tests/fixtures -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if ((drift > 0)); then
  echo "$drift file(s) drift from .clang-format"
  exit 1
fi
