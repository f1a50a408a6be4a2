# Adds each listed directory that exists and has a CMakeLists.txt, so that a
# module can land without editing this file's callers.
function(quorvane_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every direct subdirectory of the current source directory that has a
# CMakeLists.txt (used by tests/, bench/, cli/ and fuzz/).
function(quorvane_add_child_directories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      if(child STREQUAL "ui" AND NOT QUORVANE_UI)
        continue()
      endif()
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# quorvane_add_gtest(<name> SOURCES ... LIBS ... [UI])
# Builds a GoogleTest executable and registers its tests with CTest. UI tests
# run on the offscreen platform and write screenshots to build/screenshots.
function(quorvane_add_gtest name)
  cmake_parse_arguments(ARG "UI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY QUORVANE_TEST_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_UI)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(env
      "QT_QPA_PLATFORM=offscreen"
      "QUORVANE_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots"
      "QUORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      "QUORVANE_GOLDEN_DIR=${CMAKE_SOURCE_DIR}/../shared/dartfmt-golden")
  # The environment goes in through env(1) as the tests' launcher: a list in
  # the ENVIRONMENT test property loses all but its first item on its way
  # through gtest_discover_tests, and the launcher also covers test listing.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR /usr/bin/env ${env})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()

# Links `target` as the application is linked: the core whole, with its
# symbols exported, so that the API playground module it loads finds the
# core in the program (one theme, one status bar, one set of providers),
# and the module built with it.
function(quorvane_link_as_application target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,quorvane_core>")
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  add_dependencies(${target} quorvane_playground_module)
endfunction()
