# Small helpers so that each subsystem folder states only what it is made of.

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, in name order.
function(project_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# project_add_library(NAME SOURCES a.cpp ... LIBS dep ... PRIVATE_LIBS dep ...)
# A static library whose public include root is the repository root, so includes read
# "engine/core/SceneObject.h". LIBS are the libraries its public headers use; PRIVATE_LIBS
# the ones only its implementation uses, so that they do not leak to its users.
function(project_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# project_add_test(NAME SOURCES a_test.cpp ... LIBS dep ...)
# A GoogleTest executable registered with CTest, test by test.
function(project_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "SUPERHERO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# project_add_bench(NAME SOURCES a_bench.cpp ... LIBS dep ...)
# In a test build each benchmark also runs once for a moment as the test NAME.smoke (label
# "bench"), so a benchmark that no longer runs, crashes or reports an error is caught. One
# repetition is enough for that, whatever repetitions the benchmark asks for when measuring.
function(project_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    if(SUPERHERO_BUILD_TESTS)
        add_test(NAME ${name}.smoke
                 COMMAND ${name} --benchmark_min_time=0.001 --benchmark_repetitions=1)
        # A benchmark that calls SkipWithError still exits with 0; its report line gives it away.
        set_tests_properties(${name}.smoke PROPERTIES LABELS bench
                             FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
    endif()
endfunction()

# project_add_fuzz(NAME SOURCES target.cpp LIBS dep ... CORPUS dir)
# With SUPERHERO_BUILD_FUZZ (clang) it builds a libFuzzer binary NAME, part of the target
# "fuzzers" and listed with its corpus in fuzz-targets.txt of the build folder (scripts/fuzz
# reads it). In every test build it also builds NAME_replay, which runs the target over each
# file of its seed corpus, and registers that as a regression test.
function(project_add_fuzz name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    if(SUPERHERO_BUILD_FUZZ)
        add_executable(${name} ${ARG_SOURCES})
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        if(NOT TARGET fuzzers)
            add_custom_target(fuzzers)
        endif()
        add_dependencies(fuzzers ${name})
        set_property(GLOBAL APPEND PROPERTY SUPERHERO_FUZZ_TARGETS
                     "${name}\t$<TARGET_FILE:${name}>\t${ARG_CORPUS}")
    endif()
    if(SUPERHERO_BUILD_TESTS)
        add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
        target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
        add_test(NAME ${name}.replay COMMAND ${name}_replay ${ARG_CORPUS})
    endif()
endfunction()

# Writes fuzz-targets.txt: one line per fuzz target, "NAME BINARY CORPUS" separated by tabs.
function(project_write_fuzz_list)
    get_property(targets GLOBAL PROPERTY SUPERHERO_FUZZ_TARGETS)
    list(JOIN targets "\n" lines)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz-targets.txt CONTENT "${lines}\n")
endfunction()

# project_add_content(NAME SOURCES a.cpp ... LIBS dep ...)
# Authored content registers itself with static Content::AutoRegister objects, which a static
# library would drop; content is therefore built as object libraries, collected in a global
# list that the executables and tests link as a whole (see project_link_content).
function(project_add_content name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC content_registry ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY SUPERHERO_CONTENT_TARGETS ${name})
endfunction()

# Links every content object library (and so every scene, template and asset) into a target.
function(project_link_content target)
    get_property(content GLOBAL PROPERTY SUPERHERO_CONTENT_TARGETS)
    target_link_libraries(${target} PRIVATE content_registry ${content})
endfunction()
