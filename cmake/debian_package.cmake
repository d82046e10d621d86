# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by `cpack -G DEB` from the install rules (scripts/package.sh).
set(VELORIX_PACKAGE_MAINTAINER "Velorix developers <maintainers@velorix.invalid>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
# The changelog (data/) names the maintainer too.
set(VELORIX_HOMEPAGE_URL "" CACHE STRING "The project's web page, for the package and the AppStream metadata (none when empty)")
if(NOT VELORIX_HOMEPAGE_URL STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELORIX_HOMEPAGE_URL}")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorix)
set(CPACK_PACKAGE_VENDOR "Velorix developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "record a handball match live and turn it into statistics")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELORIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The summary above is the synopsis line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velorix records a handball match live, action by action, on a laptop or a
tablet next to the bench: goals, shots, turnovers, saves, interceptions,
fouls and the coach's own actions, each with its match time and its place
in the match video. It gives each team's figures per period, player and
goalkeeper, charts, a shot map and a goalkeeper map, keeps a library of
matches with season statistics, and exports a match as CSV or as a printed
PDF report. Every change is saved at once.
.
The interface is in French. The command line checks match files and
writes their statistics, CSV and PDF report without a display.")
# The libraries come from the program itself; the rest is what it loads at run time: Qt's
# media backend plays through these GStreamer plugins (without them the player crashes), and
# the reels are encoded with x264 (-ugly) and AAC (-libav).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav")
# Emoji in action titles, Qt's own texts in French, "Ouvrir le dossier".
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, qt6-translations-l10n, xdg-utils")
include(CPack)
