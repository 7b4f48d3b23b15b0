# Runs PlaceWatchSave.script on the gameplay scene and checks its one dump: the watched hero
# stands on level 1's crate spawn (200 m along x, at -6, 0.5, 4 in the level), a watched name
# that no object has is null, and the save record holds the coins the script set.
#   -DGAME=<superhero> -DSCRIPT=<file> -DWORK=<folder for the data directory>
include(${CMAKE_CURRENT_LIST_DIR}/RunGame.cmake)
run_superhero(out err --script "${SCRIPT}")

string(REGEX MATCH "STATE [^\n]*" line "${out}")
if(NOT line)
    message(FATAL_ERROR "no state dump\n${out}\n${err}")
endif()
string(SUBSTRING "${line}" 6 -1 json)
set(expected_position 194 0.5 4)
foreach(axis RANGE 2)
    string(JSON value GET "${json}" objects "Flying Hero" position ${axis})
    list(GET expected_position ${axis} expected)
    if(NOT value EQUAL expected)
        message(FATAL_ERROR "hero position axis ${axis}: ${value}, expected ${expected}\n${line}")
    endif()
endforeach()
string(JSON active GET "${json}" objects "Flying Hero" active)
string(JSON nobody TYPE "${json}" objects Nobody)
string(JSON coins GET "${json}" save Coins)
if(NOT active STREQUAL "ON" OR NOT nobody STREQUAL "NULL" OR NOT coins EQUAL 500)
    message(FATAL_ERROR "active ${active}, Nobody ${nobody}, coins ${coins}\n${line}")
endif()
message(STATUS "placed, watched and saved as the script said")
