#!/usr/bin/env bash
# Installs the Debian packages Velorix needs to build, run and test, and any other packages
# given as arguments (scripts/fuzz.sh and scripts/sanitize.sh add clang and its runtimes, which
# CI, running neither, does not need).
# Idempotent: only what is missing is installed, and the package lists are refreshed
# only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build git pkg-config
  # Qt 6 and JSON
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 nlohmann-json3-dev libgl-dev
  # video playback through GStreamer (without the plugins QMediaPlayer crashes)
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  # gst-launch-1.0 / gst-inspect-1.0, to check a pipeline by hand and for the player benchmark
  gstreamer1.0-tools
  # fonts: icons, emoji in action titles, Helvetica metrics for the PDF report
  fonts-material-design-icons-iconfont fonts-noto-color-emoji fonts-urw-base35
  # Qt's own texts (file dialogs, standard buttons) in French
  qt6-translations-l10n
  # tests
  libgtest-dev libgmock-dev xvfb xauth libbenchmark-dev
  # the PDF report's tests read its pages back with pdftotext and pdfinfo
  poppler-utils
  # the video player tests make their H.264 file and HLS playlists with it
  ffmpeg
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "All build and test dependencies are present."
fi
