# Checks which folders include which:
#   - a file of src/tools/<tool>/ includes nothing of another tool's folder
#     (what passes between tools goes through src/shell/);
#   - src/theme/ and src/widgets/ include nothing of src/shell/ or src/tools/;
#   - platform/ includes nothing of src/ or generator/.
# An include is resolved as the compiler does: first beside the including
# file, then in the include roots src/, platform/ and the top folder; one that
# resolves to no file there is a system or library header.
#
#   cmake -DROOT=<source tree> -P check_includes.cmake
# Prints one line per offending include and fails when there is any.

if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the source tree to check) is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(include_roots "${ROOT}/src" "${ROOT}/platform" "${ROOT}")

# Sets `out` to the included file relative to ROOT, or to "" when it is not
# one of the tree's files.
function(resolve_include out including_dir name)
  foreach(base IN ITEMS "${including_dir}" ${include_roots})
    get_filename_component(candidate "${base}/${name}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(RELATIVE_PATH relative "${ROOT}" "${candidate}")
      set(${out} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Sets `out` to why `file` may not include `target`, or to "" when it may.
function(forbidden_reason out file target)
  set(reason "")
  if(file MATCHES "^platform/")
    if(target MATCHES "^(src|generator)/")
      set(reason "platform/ includes nothing of src/ or generator/")
    endif()
  elseif(file MATCHES "^src/tools/([^/]+)/")
    set(own_tool "${CMAKE_MATCH_1}")
    if(target MATCHES "^src/tools/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL own_tool)
      set(reason "a tool includes nothing of another tool's folder")
    endif()
  elseif(file MATCHES "^src/(theme|widgets)/")
    if(target MATCHES "^src/(shell|tools)/")
      set(reason "src/theme/ and src/widgets/ include nothing of src/shell/ or src/tools/")
    endif()
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}"
     "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp")
list(SORT files)

set(violations 0)
foreach(file IN LISTS files)
  get_filename_component(dir "${ROOT}/${file}" DIRECTORY)
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    resolve_include(target "${dir}" "${name}")
    if(target STREQUAL "")
      continue()
    endif()
    forbidden_reason(reason "${file}" "${target}")
    if(NOT reason STREQUAL "")
      message("${file}: includes \"${name}\" (${target}): ${reason}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) cross a folder boundary")
endif()
message("${checked} files checked; every include stays within its layer")
