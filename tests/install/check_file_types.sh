#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_file_types.sh BUILD_DIR FIXTURE: installed into an empty prefix, the desktop knows the
# files coaches exchange: a received match and custom actions get their own types, by name and,
# renamed, by content, and the desktop entry is the application that opens them.
# Both ways xdg-mime finds a type are tried: outside a desktop (File::MimeInfo's `mimetype`)
# and on GNOME (GLib's `gio`), which read the shared MIME database each its own way.
# Skipped (77) without xdg-mime (xdg-utils), mimetype (libfile-mimeinfo-perl),
# update-mime-database (shared-mime-info), update-desktop-database or gio.
set -euo pipefail
build=$1
fixture=$2
for tool in xdg-mime mimetype update-mime-database update-desktop-database gio; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
export XDG_DATA_DIRS=$prefix/share:/usr/share XDG_DATA_HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config
# Our type file must read without a word of complaint.
complaints=$(update-mime-database "$prefix/share/mime" 2>&1)
if [ -n "$complaints" ]; then
    echo "$complaints"
    exit 1
fi
update-desktop-database "$prefix/share/applications"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$tmp/files"

cp "$fixture" "$tmp/files/velorix_J5_Orvane.json"
cp "$fixture" "$tmp/files/match recu.json"
printf '[{"id":"\xf0\x9f\x8f\xb7\xef\xb8\x8f Poteau","label":"Poteau","colorValue":4288585374}]' \
    >"$tmp/files/velorix_actions_personnalisees.json"
cp "$tmp/files/velorix_actions_personnalisees.json" "$tmp/files/actions.json"
echo '{"a": 1}' >"$tmp/files/other.json"

failed=0
expect() { # FILE TYPE
    local desktop got
    for desktop in "" GNOME; do
        got=$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query filetype "$tmp/files/$1")
        if [ "$got" != "$2" ]; then
            echo "$1 (desktop '${desktop}'): $got, expected $2"
            failed=1
        fi
    done
}
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID MATE_DESKTOP_SESSION_ID
expect velorix_J5_Orvane.json application/x-velorix-match+json
expect "match recu.json" application/x-velorix-match+json
expect velorix_actions_personnalisees.json application/x-velorix-actions+json
expect actions.json application/x-velorix-actions+json
expect other.json application/json
for type in application/x-velorix-match+json application/x-velorix-actions+json; do
    default=$(xdg-mime query default "$type")
    if [ "$default" != org.velorix.Velorix.desktop ]; then
        echo "$type opens with '$default', expected org.velorix.Velorix.desktop"
        failed=1
    fi
done
exit $failed
