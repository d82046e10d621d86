#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# validate_desktop_files.sh DESKTOP METAINFO...: the desktop entry must pass desktop-file-validate
# without a word (it reports hints and warnings yet exits 0), and the AppStream metadata
# appstreamcli's validation offline (warnings fail it too).
set -euo pipefail
desktop=$1
shift
report=$(desktop-file-validate "$desktop" 2>&1) || true
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi
appstreamcli validate --no-net "$@"
