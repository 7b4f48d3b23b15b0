# Runs the game headless on the gameplay scene with an automation script and a data directory
# of its own, then checks the exit code and the saved level before and after the win.
#   -DGAME=<superhero> -DSCRIPT=<file> -DWORK=<folder for the data directory>
string(RANDOM LENGTH 12 run)
set(data "${WORK}/data-${run}")
file(REMOVE_RECURSE "${data}")
file(MAKE_DIRECTORY "${data}")
execute_process(
    COMMAND "${GAME}" --headless --scene GamePlay --data-dir "${data}" --script "${SCRIPT}"
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
file(REMOVE_RECURSE "${data}")
if(NOT code EQUAL 0)
    message(FATAL_ERROR "superhero exited with ${code}\n${out}\n${err}")
endif()

# One "STATE {...}" line per dump, in order.
string(REGEX MATCHALL "STATE [^\n]*" states "${out}")
list(LENGTH states count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected two state dumps, got ${count}\n${out}\n${err}")
endif()
set(levels "")
foreach(line IN LISTS states)
    string(SUBSTRING "${line}" 6 -1 json)
    string(JSON level ERROR_VARIABLE fault GET "${json}" save Level)
    if(fault)
        message(FATAL_ERROR "no saved level in the dump: ${fault}\n${line}")
    endif()
    string(JSON scene GET "${json}" scene)
    if(NOT scene STREQUAL "GamePlay")
        message(FATAL_ERROR "the dump was taken in scene \"${scene}\"\n${line}")
    endif()
    list(APPEND levels ${level})
endforeach()
if(NOT levels STREQUAL "1;2")
    message(FATAL_ERROR "saved level before and after the win: ${levels}, expected 1 then 2\n${out}")
endif()
if(NOT err MATCHES "Reward # 0-> [0-9]+ Coins")
    message(FATAL_ERROR "the win paid no reward\n${err}")
endif()
message(STATUS "saved level ${levels}")
