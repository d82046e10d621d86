#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Velorix into out/velorix_<version>_<arch>.deb, then checks it
# with lintian: an error fails. Install it with: sudo apt-get install ./out/velorix_*.deb
#
# The package has a build of its own in build-package/: only what ships (the program and what
# lies beside it; no tests, benchmarks or tour), with Debian's compiler and linker flags and
# its hardening (-D_FORTIFY_SOURCE=2, -fstack-protector-strong, -Wl,-z,relro,-z,now). Set
# VELORIX_HOMEPAGE_URL and VELORIX_SCREENSHOTS_URL in the environment to publish them.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file compute the package's library dependencies.
bash scripts/install-deps.sh dpkg-dev file lintian

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Build type None: the flags are Debian's alone.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DBUILD_TESTING=OFF -DVELORIX_BENCHMARKS=OFF -DVELORIX_TOUR=OFF \
    -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DVELORIX_HOMEPAGE_URL="${VELORIX_HOMEPAGE_URL:-}" -DVELORIX_SCREENSHOTS_URL="${VELORIX_SCREENSHOTS_URL:-}" \
    >/dev/null
cmake --build build-package -j"$(nproc 2>/dev/null || echo 2)"
rm -rf out/_CPack_Packages
rm -f out/velorix_*.deb
(cd build-package && cpack -G DEB -B ../out >/dev/null)
rm -rf out/_CPack_Packages
deb=$(ls out/velorix_*.deb)
echo "$deb ($(du -h "$deb" | cut -f1))"
lintian --fail-on error "$deb"
