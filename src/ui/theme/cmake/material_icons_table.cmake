# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the Material Icons stylesheet shipped by Debian into a C++ table of
# (name, code point). Read at configure time so the build never needs the network.
#
# The header is rewritten only when its text changes, so a re-configure does not rebuild.

function(velorix_generate_material_icons_table css header)
  if(NOT EXISTS "${css}")
    message(FATAL_ERROR
      "Material Icons stylesheet not found: ${css}\n"
      "Install the Debian package fonts-material-design-icons-iconfont "
      "(scripts/install-deps.sh does it) or set VELORIX_MATERIAL_ICONS_CSS.")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${css}")

  file(READ "${css}" content)
  # Each icon reads: .material-icons.NAME:before {\n    content: "\XXXX"; }
  string(REGEX MATCHALL "\\.material-icons\\.[a-z0-9_]+:before {[ \t\r\n]*content: \"\\\\[0-9a-f]+\""
         entries "${content}")
  list(LENGTH entries count)
  if(count LESS 1000)
    message(FATAL_ERROR "Material Icons stylesheet ${css} holds only ${count} icons; is it the right file?")
  endif()

  set(rows "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\\.material-icons\\.([a-z0-9_]+):before.*\\\\([0-9a-f]+)\"$" "\\1" name "${entry}")
    string(REGEX REPLACE "^\\.material-icons\\.([a-z0-9_]+):before.*\\\\([0-9a-f]+)\"$" "\\2" code "${entry}")
    # CSS class names cannot start with a digit, so "10k" is written "_10k".
    string(REGEX REPLACE "^_([0-9])" "\\1" name "${name}")
    string(APPEND rows "    {\"${name}\", 0x${code}},\n")
  endforeach()

  set(text "// Generated from ${css}; do not edit.\n#pragma once\n\n")
  string(APPEND text "namespace velorix::material_icons_table {\n\n")
  string(APPEND text "struct Entry {\n    const char *name;\n    char16_t codePoint;\n};\n\n")
  string(APPEND text "inline constexpr Entry kEntries[] = {\n${rows}};\n\n")
  string(APPEND text "} // namespace velorix::material_icons_table\n")

  file(WRITE "${header}.tmp" "${text}")
  file(COPY_FILE "${header}.tmp" "${header}" ONLY_IF_DIFFERENT)
  file(REMOVE "${header}.tmp")
endfunction()
