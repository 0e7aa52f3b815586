# Helpers that give every deliverable, test, fuzz target and benchmark of the
# project the same shape.

set(MIVU_EXPORT_MAPS ${CMAKE_CURRENT_LIST_DIR})

# mivu_add_deliverable(NAME name EXPORTS addon|libretro
#                      SOURCES ... [LIBRARIES ...])
# One shared object build/lib/<name>.so that exports only its entry points.
function(mivu_add_deliverable)
  cmake_parse_arguments(ARG "" "NAME;EXPORTS" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${ARG_NAME} SHARED ${ARG_SOURCES})
  set_target_properties(${ARG_NAME} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_NAME})
  set(map ${MIVU_EXPORT_MAPS}/exports-${ARG_EXPORTS}.map)
  target_link_options(${ARG_NAME} PRIVATE "-Wl,--version-script=${map}")
  if(NOT MIVU_SANITIZE AND NOT MIVU_FUZZ)
    target_link_options(${ARG_NAME} PRIVATE "-Wl,--no-undefined")
  endif()
  set_property(TARGET ${ARG_NAME} APPEND PROPERTY LINK_DEPENDS ${map})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
endfunction()

# mivu_add_test(NAME name SOURCES ... [LIBRARIES ...] [DEPENDS targets...])
# A GoogleTest program whose cases ctest runs one by one, or with
# MIVU_TEST_SHARDS=N in N processes that share them out. DEPENDS names
# targets (deliverables, tools) the tests load or run at run time.
function(mivu_add_test)
  if(NOT MIVU_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;DEPENDS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} mivu-test-paths GTest::gmock GTest::gtest_main)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The code under test keeps the build's optimisation; the test program's
  # own code needs no more than -O1, which compiles a good deal faster.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${ARG_NAME} PRIVATE -O1)
  endif()
  # In a unity batch GCC takes each included test file for a header, and a
  # fixture in its anonymous namespace for a type that headers would share.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${ARG_NAME} PRIVATE -Wno-subobject-linkage)
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${ARG_NAME} ${ARG_DEPENDS})
  endif()
  # The program knows its build and source folders (mivu-test-paths), so
  # ctest passes none.
  if(MIVU_TEST_SHARDS GREATER 0)
    # A few processes run all cases between them: a sanitized process takes
    # a tenth of a second to start, which per case would cost minutes. A
    # skipped case shows in the output only ("[  SKIPPED ]"), where
    # scripts/test finds it.
    foreach(shard RANGE 1 ${MIVU_TEST_SHARDS})
      math(EXPR index "${shard} - 1")
      set(test ${ARG_NAME}.${shard}-of-${MIVU_TEST_SHARDS})
      add_test(NAME ${test} COMMAND ${ARG_NAME})
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${MIVU_TEST_SHARDS};GTEST_SHARD_INDEX=${index}"
        TIMEOUT 900)
    endforeach()
  else()
    # One ctest test per case; one that calls GTEST_SKIP is reported as
    # skipped.
    gtest_discover_tests(${ARG_NAME}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# mivu_add_fuzzer(NAME name SOURCES ... [LIBRARIES ...] CORPUS dir
#                 [LONG_INPUTS dir])
# With MIVU_FUZZ a libFuzzer program; otherwise the same entry point is built
# with a replay driver (run with no arguments, it reads its own seeds). Either
# way ctest runs it over the seed corpus, so the target keeps compiling and
# its seeds keep passing in every build. LONG_INPUTS are inputs of many
# kilobytes, which ctest runs once each; how the time to read them grows
# with their length is measured by scripts/bench, not by a limit here. They
# stay out of the corpus scripts/fuzz mutates, as mutations of that length
# would slow the fuzzing a hundredfold.
function(mivu_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME;CORPUS;LONG_INPUTS" "SOURCES;LIBRARIES" ${ARGN})
  if(MIVU_FUZZ)
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    if(NOT TARGET fuzz-all)
      add_custom_target(fuzz-all)
    endif()
    add_dependencies(fuzz-all ${ARG_NAME})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${ARG_NAME} ${ARG_CORPUS}\n")
    if(MIVU_TESTS)
      # -runs=0: run every seed once, fuzz nothing.
      add_test(NAME ${ARG_NAME}.seeds COMMAND ${ARG_NAME} -runs=0 ${ARG_CORPUS})
      if(ARG_LONG_INPUTS)
        add_test(NAME ${ARG_NAME}.long-inputs COMMAND ${ARG_NAME} -runs=0 ${ARG_LONG_INPUTS})
      endif()
    endif()
  elseif(MIVU_TESTS)
    add_executable(${ARG_NAME} ${ARG_SOURCES} ${MIVU_EXPORT_MAPS}/fuzz_replay_main.cpp)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    target_compile_definitions(${ARG_NAME} PRIVATE MIVU_FUZZ_SEEDS="${ARG_CORPUS}")
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_test(NAME ${ARG_NAME}.seeds COMMAND ${ARG_NAME} ${ARG_CORPUS})
    if(ARG_LONG_INPUTS)
      add_test(NAME ${ARG_NAME}.long-inputs COMMAND ${ARG_NAME} ${ARG_LONG_INPUTS})
    endif()
  endif()
endfunction()

# mivu_add_benchmark(NAME name SOURCES ... [LIBRARIES ...])
function(mivu_add_benchmark)
  if(NOT MIVU_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
