# Plants a small source tree with one file per case and runs the include check
# on it: every file of a forbidden case must be reported, no file of an
# allowed case may be, and the tree without the forbidden files must pass.
#
#   cmake -DCHECK=<check_includes.cmake> -DWORK=<scratch folder> -P check_includes_selftest.cmake

# case name | file | its include line | forbidden
set(cases
  "tool_includes_another_tool|src/tools/alpha/alpha_view.cpp|#include \"tools/beta/beta_view.h\"|1"
  "tool_includes_another_tool_relatively|src/tools/alpha/alpha_state.cpp|#include \"../beta/beta_view.h\"|1"
  "tool_includes_another_tool_in_angles|src/tools/alpha/alpha_tabs.cpp|#include <tools/beta/beta_view.h>|1"
  "platform_includes_src|platform/lib/lib_a.cpp|#include \"shell/app.h\"|1"
  "platform_includes_src_by_its_path|platform/lib/lib_b.cpp|#include \"src/shell/app.h\"|1"
  "platform_includes_generator|platform/lib/lib_c.cpp|#include \"generator/generator.h\"|1"
  "widgets_include_the_shell|src/widgets/button.cpp|#include \"shell/app.h\"|1"
  "theme_includes_a_tool|src/theme/colours.cpp|#include \"tools/beta/beta_view.h\"|1"
  "tool_includes_its_own_folder|src/tools/beta/beta_view.cpp|#include \"tools/beta/beta_view.h\"|0"
  "tool_includes_its_own_folder_relatively|src/tools/beta/beta_state.cpp|#include \"beta_view.h\"|0"
  "tool_includes_the_shell|src/tools/beta/beta_tabs.cpp|#include \"shell/app.h\"|0"
  "tool_includes_theme_widgets_platform_generator|src/tools/beta/beta_model.cpp|#include \"theme/colours.h\"\n#include \"widgets/button.h\"\n#include \"lib/lib.h\"\n#include \"generator/generator.h\"|0"
  "shell_includes_the_tools|src/shell/tool_table.cpp|#include \"tools/alpha/alpha_view.h\"\n#include \"tools/beta/beta_view.h\"|0"
  "platform_includes_platform|platform/other/other.cpp|#include \"lib/lib.h\"|0"
  "layer_includes_a_higher_layer|src/tools/api_playground/http/client.cpp|#include \"tools/api_playground/state/tab_state.h\"|1"
  "layer_includes_its_level_sibling|src/tools/api_playground/store/tab_store.cpp|#include \"tools/api_playground/http/client.h\"|1"
  "layer_includes_the_top_files|src/tools/api_playground/tabs/strip.cpp|#include \"tools/api_playground/entry.h\"|1"
  "unlisted_subfolder|src/tools/api_playground/extra/thing.cpp|#include \"tools/api_playground/record/tab.h\"|1"
  "layer_includes_lower_layers|src/tools/api_playground/state/tab_state.cpp|#include \"tools/api_playground/record/tab.h\"\n#include \"tools/api_playground/http/client.h\"\n#include \"tools/api_playground/store/tab_store.h\"|0"
  "layer_includes_its_own_folder_relatively|src/tools/api_playground/http/client_limits.cpp|#include \"client.h\"|0"
  "top_files_include_every_layer|src/tools/api_playground/entry.cpp|#include \"tools/api_playground/tabs/strip.h\"|0"
  "system_header|src/tools/alpha/alpha_main.cpp|#include <QString>\n#include \"missing/nowhere.h\"|0"
)
# Headers the includes above resolve to.
set(headers
  src/shell/app.h src/theme/colours.h src/widgets/button.h src/tools/alpha/alpha_view.h
  src/tools/beta/beta_view.h platform/lib/lib.h generator/generator.h
  src/tools/api_playground/record/tab.h src/tools/api_playground/http/client.h
  src/tools/api_playground/store/tab_store.h src/tools/api_playground/state/tab_state.h
  src/tools/api_playground/tabs/strip.h src/tools/api_playground/entry.h)

function(plant tree with_forbidden)
  file(REMOVE_RECURSE "${tree}")
  foreach(header IN LISTS headers)
    file(WRITE "${tree}/${header}" "#pragma once\n")
  endforeach()
  foreach(row IN LISTS cases)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 1 file)
    list(GET fields 2 text)
    list(GET fields 3 forbidden)
    if(forbidden AND NOT with_forbidden)
      continue()
    endif()
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE "${tree}/${file}" "${text}\n")
  endforeach()
endfunction()

function(run_check tree out_result out_output)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${tree}" -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

plant("${WORK}/mixed" TRUE)
run_check("${WORK}/mixed" result output)
if(result EQUAL 0)
  list(APPEND failures "the tree with forbidden includes passed")
endif()
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 3 forbidden)
  string(FIND "${output}" "${file}:" at)
  if(forbidden AND at EQUAL -1)
    list(APPEND failures "${name}: ${file} not reported")
  elseif(NOT forbidden AND NOT at EQUAL -1)
    list(APPEND failures "${name}: ${file} reported")
  endif()
endforeach()

plant("${WORK}/clean" FALSE)
run_check("${WORK}/clean" result clean_output)
if(NOT result EQUAL 0)
  list(APPEND failures "the tree without forbidden includes failed:\n${clean_output}")
endif()

if(failures)
  string(REPLACE ";" "\n  " listed "${failures}")
  message(FATAL_ERROR "include check self-test:\n  ${listed}\nits report on the mixed tree:\n${output}")
endif()
message("include check self-test: every case as expected")
