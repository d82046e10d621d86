#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts Velorix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Velorix in a virtual X screen (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x800x24" ./build/src/velorix "$@"
fi
exec ./build/src/velorix "$@"
