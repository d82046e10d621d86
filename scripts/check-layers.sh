#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the layering of the source tree over its #include lines. Each folder has a rank
# (below); a file includes only its own folder and folders of a lower rank, so that
# dependencies point down and no cycle can form, however many folders it would go through.
# Folders of one rank are siblings: they do not include each other. Besides, core/ includes
# no QtWidgets or QtMultimedia header. A folder missing from the table is refused too: give it
# its place when it arrives.
# Usage: check-layers.sh SRC_DIR [QT_HEADERS_DIR]
# Prints each broken rule and exits 1 when there is one.
set -euo pipefail
src=${1:?usage: check-layers.sh SRC_DIR [QT_HEADERS_DIR]}
qt=${2:-}
cd "$src"

declare -A rank=(
  [core/model]=0
  [core/court]=1 [core/storage]=1 [core/sync]=1 [core/drawing]=1
  [core/stats]=2
  [core/export]=3 [core/ports]=3
  [core/match]=4
  [core/analysis]=5 [core/render]=5
  [ui/theme]=6
  [ui/video]=7 [ui/render]=7 [ui/stats]=7 [ui/analysis]=7
  [ui/playlist]=8
  [ui/library]=9
  [ui/live]=10
  [ui/shell]=11
  [app]=12
)

# The folder a path belongs to, in $folder: core/<x>, ui/<x>, app, or empty.
folder_of() {
  folder=""
  if [[ "$1" =~ ^(core|ui)/([^/]+)/ ]]; then
    folder="${BASH_REMATCH[1]}/${BASH_REMATCH[2]}"
  elif [[ "$1" == app/* ]]; then
    folder=app
  fi
}

# A Qt header that only QtWidgets or QtMultimedia provide.
is_widget_header() {
  case "$1" in
    QtWidgets/* | QtMultimedia/* | QtMultimediaWidgets/*) return 0 ;;
  esac
  [ -n "$qt" ] || return 1
  [ -e "$qt/QtWidgets/$1" ] || [ -e "$qt/QtMultimedia/$1" ] || [ -e "$qt/QtMultimediaWidgets/$1" ]
}

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
declare -A unranked # folders already reported

while IFS= read -r hit; do
  file=${hit%%:*}
  line=${hit#*:}
  [[ "$line" =~ $include_re ]] || continue
  kind=${BASH_REMATCH[1]}
  inc=${BASH_REMATCH[2]}
  folder_of "$file"
  from=$folder
  [ -n "$from" ] || continue
  if [ -z "${rank[$from]:-}" ]; then
    [ -n "${unranked[$from]:-}" ] || fail "$from: a folder without a rank in scripts/check-layers.sh"
    unranked[$from]=1
    continue
  fi
  if [ "$kind" = "<" ]; then
    if [[ "$from" == core/* ]] && is_widget_header "$inc"; then
      fail "$file: <$inc> is a widget or multimedia header; core uses Qt Core and Gui only"
    fi
    continue
  fi
  folder_of "$inc"
  to=$folder
  [ -n "$to" ] && [ "$to" != "$from" ] || continue
  if [ -z "${rank[$to]:-}" ]; then
    fail "$file: \"$inc\": $to has no rank in scripts/check-layers.sh"
  elif [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
    fail "$file: \"$inc\": $from (rank ${rank[$from]}) may include only folders below it; $to is rank ${rank[$to]}"
  fi
done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' . | sed 's|^\./||' | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layering"
  exit 1
fi
echo "layering holds"
