# Checks that the command catalogue is the one owner of the enabled states of
# the window's commands: no source file but the catalogue calls setEnabled
# on a command's menu item or button, nor on a control declared to follow
# the window's facts. The names are read from the declarations (the object
# names of src/ui/*Commands.cpp), so a new command is checked as soon as it
# is declared. The check first proves on a planted tree that it finds such
# a call.
#   cmake -DSOURCE_DIR=<repo>/src -DWORK_DIR=<scratch folder> -P scripts/check-command-states.cmake
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
set(catalogue "ui/CommandCatalogue.cpp")

# The object names of every declared command and following control.
function(declared_names source_dir result)
  file(GLOB declarations ${source_dir}/ui/*Commands.cpp)
  set(names "")
  foreach(path IN LISTS declarations)
    file(READ ${path} text)
    string(REGEX MATCHALL "\\.(menuItem|button) = \"[A-Za-z0-9_]+\"" found "${text}")
    string(REGEX MATCHALL "\\{\"[A-Za-z0-9_]+\", [^}]*(current|Fact::)[^}]*\\}" following "${text}")
    foreach(entry IN LISTS found following)
      string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)\".*" "\\1" name "${entry}")
      list(APPEND names ${name})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# Every call of setEnabled on a declared name outside the catalogue.
function(command_state_faults source_dir result)
  declared_names(${source_dir} names)
  file(GLOB_RECURSE sources RELATIVE ${source_dir} ${source_dir}/*.cpp ${source_dir}/*.h)
  set(faults "")
  foreach(source IN LISTS sources)
    if(source STREQUAL catalogue)
      continue()
    endif()
    file(READ ${source_dir}/${source} text)
    string(REGEX MATCHALL "[A-Za-z0-9_]+[ \t\r\n]*(->|\\.)[ \t\r\n]*setEnabled[ \t]*\\(" calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "^([A-Za-z0-9_]+).*" "\\1" receiver "${call}")
      if(receiver IN_LIST names)
        list(APPEND faults "${source}: ${receiver} is enabled outside the catalogue")
      endif()
    endforeach()
    # A command's action reached through the catalogue, or a menu's item.
    string(REGEX MATCHALL "(action|button)\\(\"[A-Za-z0-9_]+\"\\)[ \t\r\n]*->[ \t\r\n]*setEnabled" reached "${text}")
    foreach(call IN LISTS reached)
      list(APPEND faults "${source}: ${call} outside the catalogue")
    endforeach()
  endforeach()
  list(LENGTH names count)
  set(${result} "${faults}" PARENT_SCOPE)
  set(${result}_names ${count} PARENT_SCOPE)
endfunction()

# The planted tree: the real declarations, and one file that enables a tool
# button, a following control and an action reached by name.
set(planted ${WORK_DIR}/command-states-planted)
file(REMOVE_RECURSE ${planted})
file(GLOB declarations ${SOURCE_DIR}/ui/*Commands.cpp)
file(COPY ${declarations} DESTINATION ${planted}/ui)
file(WRITE ${planted}/ui/Planted.cpp
  "void f(W &window)\n{\n    window.sbSave->setEnabled(true);\n    timing->btnMultiply\n        ->setEnabled(false);\n"
  "    commands.action(\"SearchAgainMenu\")->setEnabled(true);\n    other->setEnabled(true);\n}\n")
command_state_faults(${planted} planted_faults)
list(LENGTH planted_faults planted_count)
if(NOT planted_count EQUAL 3)
  message(FATAL_ERROR "CommandStates: the planted calls gave ${planted_count} faults, not 3:\n${planted_faults}")
endif()
file(REMOVE_RECURSE ${planted})

command_state_faults(${SOURCE_DIR} faults)
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "CommandStates faults:\n${text}")
endif()
message(STATUS "CommandStates: ${faults_names} declared names checked")
