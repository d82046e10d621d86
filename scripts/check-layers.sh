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

# The folder a path belongs to: core/<x>, ui/<x> or app.
folder_of() {
  case "$1" in
    core/*/* | ui/*/*) echo "${1%%/*}/$(echo "$1" | cut -d/ -f2)" ;;
    app/*) echo app ;;
    *) echo "" ;;
  esac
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

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

while IFS= read -r file; do
  from=$(folder_of "$file")
  [ -n "$from" ] || continue
  while IFS= read -r line; do
    inc=$(echo "$line" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/')
    if [[ "$line" =~ \< ]]; then
      if [[ "$from" == core/* ]] && is_widget_header "$inc"; then
        fail "$file: <$inc> is a widget or multimedia header; core uses Qt Core and Gui only"
      fi
      continue
    fi
    to=$(folder_of "$inc")
    [ -n "$to" ] && [ "$to" != "$from" ] || continue
    echo "$from $to $file" >>"$edges"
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
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)

# Folders that include each other.
while read -r from to file; do
  back=$(awk -v a="$to" -v b="$from" '$1 == a && $2 == b { print $3; exit }' "$edges")
  if [ -n "$back" ] && [[ "$from" < "$to" ]]; then
    fail "$from and $to include each other ($file, $back)"
  fi
done < <(sort -u -k1,2 "$edges")

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layering"
  exit 1
fi
echo "layering holds"
