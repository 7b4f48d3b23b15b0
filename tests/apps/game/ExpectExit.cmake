# Runs a program and checks both its exit code and its standard error, which a plain CTest
# test cannot do together (WILL_FAIL passes on any failure, a crash included).
#   -DPROGRAM=<binary> -DARGS=<arg;arg> -DCODE=<expected exit code> -DERROR_TEXT=<regex>
execute_process(
    COMMAND "${PROGRAM}" ${ARGS}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
if(NOT code STREQUAL "${CODE}")
    message(FATAL_ERROR "exit code ${code}, expected ${CODE}\n${out}\n${err}")
endif()
if(NOT err MATCHES "${ERROR_TEXT}")
    message(FATAL_ERROR "standard error does not match \"${ERROR_TEXT}\":\n${err}")
endif()
