# Checks the floors of the source tree: a folder includes only folders on its
# own floor or below, and no engine file includes a widget header. A window
# file of any other folder than widgets/ and ui/ (a dialog kept beside the
# rules it shows) stands on the floor of the forms: it includes widgets/,
# never ui/, and widgets/ includes no form.
#   cmake -DSOURCE_DIR=<repo>/src [-DENGINE_FILES=<list>] [-DGUI_FILES=<list>]
#         -P scripts/check-layers.cmake
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
set(floor_texts 1)     # the interface-text table, below everything that shows a text
set(floor_document 2)
set(floor_languages 3) # the language files, read as every text file is
set(floor_verify 3)
set(floor_timing 3)
set(floor_texttools 3)
set(floor_commands 4)
set(floor_history 4) # the undo history, which restores what commands change
set(floor_options 5)
set(floor_preview 5)
set(floor_layout 5)
set(floor_widgets 5)
set(floor_forms 6) # the window files of the folders above, not a folder
set(floor_ui 7)
set(floor_app 8)
set(floor_cli 8)

set(gui_sources "")
if(DEFINED GUI_FILES)
  file(STRINGS ${GUI_FILES} gui_files)
  foreach(path IN LISTS gui_files)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${path})
    list(APPEND gui_sources ${relative})
  endforeach()
endif()

# The floor of a file: its folder's, or the forms' floor for a window file
# of a folder below them.
function(floor_of path result)
  string(REGEX MATCH "^[^/]+" folder "${path}")
  set(floor ${floor_${folder}})
  if(path IN_LIST gui_sources AND NOT folder STREQUAL "widgets" AND floor LESS floor_forms)
    set(floor ${floor_forms})
  endif()
  set(${result} ${floor} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED floor_${folder})
    list(APPEND faults "${source}: folder ${folder} has no floor")
    continue()
  endif()
  floor_of(${source} own_floor)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    string(REGEX REPLACE "^([^/]+)/.*" "\\1" target "${included}")
    if(target STREQUAL included)
      continue() # a header beside the file
    endif()
    if(NOT DEFINED floor_${target})
      list(APPEND faults "${source}: includes unknown folder ${target}")
      continue()
    endif()
    floor_of(${included} target_floor)
    if(target_floor GREATER own_floor)
      list(APPEND faults "${source}: floor ${own_floor} includes ${included} (floor ${target_floor})")
    endif()
  endforeach()
endforeach()

# The engine library's own files never reach up into the window's folders,
# even from a folder on the window's floor (the engine part of options/);
# of preview/ they include only the engine's files, never the video readers.
if(DEFINED ENGINE_FILES)
  file(STRINGS ${ENGINE_FILES} engine_files)
  set(engine_sources "")
  foreach(path IN LISTS engine_files)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${path})
    list(APPEND engine_sources ${relative})
  endforeach()
  foreach(path IN LISTS engine_files)
    file(STRINGS ${path} includes REGEX "^#include \"(widgets|ui|app|cli|preview)/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(included MATCHES "^preview/" AND included IN_LIST engine_sources)
        continue()
      endif()
      list(APPEND faults "${path}: engine file includes ${line}")
    endforeach()
    # Nor a window file of its own folder.
    file(STRINGS ${path} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(included IN_LIST gui_sources)
        list(APPEND faults "${path}: engine file includes window file ${included}")
      endif()
    endforeach()
  endforeach()
endif()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Layering faults:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "Layering: ${count} files checked")
