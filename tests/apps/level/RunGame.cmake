# run_superhero(OUT ERR ARGS...): runs the game headless on the gameplay scene with a data
# directory of its own and the given arguments, fails the test unless it exits with 0, and
# returns its standard output and error. Needs GAME (the superhero binary) and WORK (a folder
# for the data directory).
function(run_superhero out_var err_var)
    string(RANDOM LENGTH 12 run)
    set(data "${WORK}/data-${run}")
    file(REMOVE_RECURSE "${data}")
    file(MAKE_DIRECTORY "${data}")
    execute_process(
        COMMAND "${GAME}" --headless --scene GamePlay --data-dir "${data}" ${ARGN}
        RESULT_VARIABLE code
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        TIMEOUT 120)
    file(REMOVE_RECURSE "${data}")
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "superhero ${ARGN} exited with ${code}\n${out}\n${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
endfunction()
