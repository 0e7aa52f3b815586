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
# A GoogleTest program whose cases ctest runs one by one. DEPENDS names
# targets (deliverables, tools) the tests load or run at run time.
function(mivu_add_test)
  if(NOT MIVU_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;DEPENDS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_DEPENDS)
    add_dependencies(${ARG_NAME} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # Each property value must be a one-element list: the discovery script
    # splits values at ';', so the second variable goes through
    # ENVIRONMENT_MODIFICATION.
    PROPERTIES ENVIRONMENT "MIVU_BUILD_DIR=${CMAKE_BINARY_DIR}"
               ENVIRONMENT_MODIFICATION "MIVU_SOURCE_DIR=set:${CMAKE_SOURCE_DIR}"
               TIMEOUT 300)
endfunction()

# mivu_add_fuzzer(NAME name SOURCES ... [LIBRARIES ...] CORPUS dir)
# With MIVU_FUZZ a libFuzzer program; otherwise the same entry point is built
# with a replay driver and ctest runs it over the seed corpus, so the target
# keeps compiling and its seeds keep passing under the sanitizers.
function(mivu_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME;CORPUS" "SOURCES;LIBRARIES" ${ARGN})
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
  elseif(MIVU_TESTS)
    add_executable(${ARG_NAME} ${ARG_SOURCES} ${MIVU_EXPORT_MAPS}/fuzz_replay_main.cpp)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES})
    set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_test(NAME ${ARG_NAME}.seeds COMMAND ${ARG_NAME} ${ARG_CORPUS})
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
