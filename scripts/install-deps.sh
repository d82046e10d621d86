#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Velorix needs to build, run and test, and any other packages
# given as arguments (scripts/fuzz.sh and scripts/sanitize.sh add clang and its runtimes,
# which CI, running neither, does not need).
# Idempotent: only what is missing is installed, and the package lists are refreshed
# only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build git pkg-config
  # Qt 6 (Qt Multimedia for the voice notes) and JSON
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 nlohmann-json3-dev libgl-dev
  # video playback and camera recording on GStreamer: the library, its decoders and encoders
  # (x264enc is in -ugly, avenc_aac in -libav), and ximagesink for the playback benchmark's floor
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
  gstreamer1.0-libav gstreamer1.0-x
  # playlists rendered to MP4 on GStreamer Editing Services (its library carries the nle plugin)
  libges-1.0-dev
  # gst-launch-1.0 / gst-inspect-1.0, to check a pipeline by hand and for the player benchmark
  gstreamer1.0-tools
  # fonts: icons, numbers, emoji in action titles, Helvetica metrics for the PDF report (all but
  # the emoji are copied into the program by the build)
  fonts-material-design-icons-iconfont fonts-jetbrains-mono fonts-noto-color-emoji fonts-urw-base35
  # the application icon's PNG sizes are drawn from its SVG by the build
  librsvg2-bin
  # Qt's own texts (file dialogs, standard buttons) in French
  qt6-translations-l10n
  # tests (clang-format: the format check of the sources)
  libgtest-dev libgmock-dev xvfb xauth libbenchmark-dev clang-format
  # the desktop entry and AppStream metadata are validated by the tests, the file types read
  # back with xdg-mime (which needs File::MimeInfo outside a desktop), and the Debian package
  # made from the test build checked by lintian
  desktop-file-utils appstream xdg-utils libfile-mimeinfo-perl dpkg-dev file lintian
  # the PDF report's tests read its pages back with pdftotext and pdfinfo
  poppler-utils
  # the video player tests make their H.264 file and HLS playlists with it
  ffmpeg
  # voice notes: the recorder's input in GStreamer, and the test's own sound server
  gstreamer1.0-pulseaudio pulseaudio pulseaudio-utils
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
