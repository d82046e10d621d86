#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install.sh BUILD_DIR EXPECTED_LIST: `cmake --install` into an empty prefix puts exactly
# the files of EXPECTED_LIST there, and the installed program runs from it.
set -euo pipefail
build=$1
expected=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
if ! diff -u "$expected" <(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); then
    echo "The installed files differ from $expected (- expected, + installed)"
    exit 1
fi
version=$("$prefix/bin/velorix" --version)
[[ $version == "Velorix "* ]] || { echo "bin/velorix --version printed: $version"; exit 1; }
