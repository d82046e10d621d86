#!/usr/bin/env bash
# Checks the layering of the source tree over its #include lines:
#   app/ -> ui/ -> core/, and inside core: model <- storage <- the rest.
#   - core/ includes nothing from ui/ or app/, and no QtWidgets or QtMultimedia header;
#   - core/model includes only itself; core/storage only core/model and itself;
#   - ui/theme includes no other ui/ folder; ui/shell (the window) is included by no other ui/ folder;
#   - nothing outside app/ includes app/;
#   - no two folders include each other.
# Usage: check-layers.sh SRC_DIR [QT_HEADERS_DIR]
# Prints each broken rule and exits 1 when there is one.
set -euo pipefail
src=${1:?usage: check-layers.sh SRC_DIR [QT_HEADERS_DIR]}
qt=${2:-}
cd "$src"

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

declare -A edge # "from to" -> a file that makes the edge
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'

while IFS= read -r hit; do
  file=${hit%%:*}
  line=${hit#*:}
  [[ "$line" =~ $include_re ]] || continue
  kind=${BASH_REMATCH[1]}
  inc=${BASH_REMATCH[2]}
  folder_of "$file"
  from=$folder
  [ -n "$from" ] || continue
  if [ "$kind" = "<" ]; then
    if [[ "$from" == core/* ]] && is_widget_header "$inc"; then
      fail "$file: <$inc> is a widget or multimedia header; core uses Qt Core and Gui only"
    fi
    continue
  fi
  folder_of "$inc"
  to=$folder
  [ -n "$to" ] && [ "$to" != "$from" ] || continue
  edge["$from $to"]=$file
  case "$from:$to" in
    core/*:ui/* | core/*:app) fail "$file: \"$inc\": core never includes the screens or the entry points" ;;
    core/model:*) fail "$file: \"$inc\": core/model includes only itself" ;;
    core/storage:core/model) ;;
    core/storage:*) fail "$file: \"$inc\": core/storage includes only core/model" ;;
    ui/theme:ui/*) fail "$file: \"$inc\": ui/theme is the bottom of the screens" ;;
    ui/*:ui/shell) fail "$file: \"$inc\": ui/shell (the window) is the top of the screens" ;;
  esac
  if [ "$to" = app ] && [ "$from" != app ]; then
    fail "$file: \"$inc\": nothing outside app/ includes app/"
  fi
done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' . | sed 's|^\./||' | sort)

# Folders that include each other.
for key in "${!edge[@]}"; do
  from=${key% *}
  to=${key#* }
  if [[ "$from" < "$to" ]] && [ -n "${edge["$to $from"]:-}" ]; then
    fail "$from and $to include each other (${edge[$key]}, ${edge["$to $from"]})"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layering"
  exit 1
fi
echo "layering holds"
