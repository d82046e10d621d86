#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_package.sh BUILD_DIR: the Debian package made from this build tree (cpack over the
# install rules; after the build, nothing is built again) passes lintian without an error, as
# scripts/package.sh requires, and holds the desktop's files. scripts/package.sh makes the published one from a build of its own, with
# Debian's hardening flags. Skipped (77) without cpack's Debian tools or lintian.
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/install-deps.sh dpkg-dev file lintian installs it)"
        exit 77
    fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/velorix_*.deb)
contents=$(dpkg-deb --contents "$deb")
for file in usr/share/mime/packages/org.velorix.Velorix.xml usr/share/man/fr/man1/velorix.1.gz \
    usr/share/doc/velorix/copyright; do
    grep -q "\./$file\$" <<<"$contents" || { echo "$file is not in the package"; exit 1; }
done
# The hardening tags are settled by the published build's flags (scripts/package.sh).
lintian --fail-on error --suppress-tags hardening-no-fortify-functions,hardening-no-bindnow "$deb"
