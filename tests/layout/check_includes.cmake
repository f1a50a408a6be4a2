# Checks which folders include which:
#   - a file of src/tools/<tool>/ includes nothing of another tool's folder
#     (what passes between tools goes through src/shell/);
#   - src/theme/ and src/widgets/ include nothing of src/shell/ or src/tools/;
#   - platform/ includes nothing of src/ or generator/;
#   - inside a tool split into subfolders (its layers, listed below), a file
#     includes its own subfolder and lower layers only; the tool's top files
#     (beside the subfolders) are above every layer.
# An include is resolved as the compiler does: first beside the including
# file, then in the include roots src/, platform/ and the top folder; one that
# resolves to no file there is a system or library header.
#
#   cmake -DROOT=<source tree> -P check_includes.cmake
# Prints one line per offending include and fails when there is any.

cmake_policy(SET CMP0057 NEW)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the source tree to check) is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(include_roots "${ROOT}/src" "${ROOT}/platform" "${ROOT}")

# A tool's layers, lowest first; folders joined by "|" are one layer and
# include nothing of each other.
set(tool_layers_api_playground "record" "http|store" "exchange" "state" "editor" "tabs")

# Sets `out_rank` to the layer of `path` (a file of src/tools/<tool>/) within
# its tool and `out_folder` to its subfolder: the layer count and "" for the
# tool's top files, -1 for a subfolder that is not listed.
function(tool_layer out_rank out_folder tool path)
  set(layers ${tool_layers_${tool}})
  list(LENGTH layers top)
  if(NOT path MATCHES "^src/tools/${tool}/([^/]+)/")
    set(${out_rank} ${top} PARENT_SCOPE)
    set(${out_folder} "" PARENT_SCOPE)
    return()
  endif()
  set(folder "${CMAKE_MATCH_1}")
  set(${out_folder} "${folder}" PARENT_SCOPE)
  set(rank 0)
  foreach(layer IN LISTS layers)
    string(REPLACE "|" ";" members "${layer}")
    if(folder IN_LIST members)
      set(${out_rank} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out_rank} -1 PARENT_SCOPE)
endfunction()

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
    elseif(target MATCHES "^src/tools/${own_tool}/" AND DEFINED tool_layers_${own_tool})
      tool_layer(file_rank file_folder "${own_tool}" "${file}")
      tool_layer(target_rank target_folder "${own_tool}" "${target}")
      if(file_rank EQUAL -1)
        set(reason "its folder is not one of the tool's layers")
      elseif(target_rank EQUAL -1)
        set(reason "the included folder is not one of the tool's layers")
      elseif(target_rank GREATER file_rank)
        set(reason "a layer of the tool includes nothing of a higher one")
      elseif(target_rank EQUAL file_rank AND NOT target_folder STREQUAL file_folder)
        set(reason "folders of one layer include nothing of each other")
      endif()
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
