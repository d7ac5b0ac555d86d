# The arrows of the layout: the engine layer (platform/) includes no game folder, and no game
# folder includes the places that put the game together (assembly/, app/). One line per
# offending include; fails when there is any.
cmake_minimum_required(VERSION 3.25)
set(game_folders level play flow themes screens ads sound)
set(problems 0)

function(check_folder folder forbidden)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" included "${line}")
      string(REGEX REPLACE "/.*" "" top "${included}")
      if(top IN_LIST forbidden)
        file(RELATIVE_PATH where "${ROOT}" "${source}")
        message("${where}: includes ${included}")
        math(EXPR count "${problems} + 1")
        set(problems ${count} PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

check_folder(platform "${game_folders};assembly;app;tools")
foreach(folder ${game_folders})
  check_folder(${folder} "assembly;app;tools")
endforeach()

if(problems GREATER 0)
  message(FATAL_ERROR "${problems} include(s) against the layout")
endif()
message("layout includes: all in order")
