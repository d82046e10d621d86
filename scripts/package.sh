#!/usr/bin/env bash
# Builds the Debian package of Velorix from the build in build/ (the one scripts/build.sh
# makes) into out/velorix_<version>_<arch>.deb, then checks it with lintian: an error fails.
# Install it with: sudo apt-get install ./out/velorix_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev) and file compute the package's library dependencies.
bash scripts/install-deps.sh dpkg-dev file lintian
bash scripts/build.sh
rm -rf out/_CPack_Packages
rm -f out/velorix_*.deb
(cd build && cpack -G DEB -B ../out >/dev/null)
rm -rf out/_CPack_Packages
deb=$(ls out/velorix_*.deb)
echo "$deb ($(du -h "$deb" | cut -f1))"
lintian --fail-on error "$deb"
