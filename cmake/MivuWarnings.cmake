# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra)
if(MIVU_WERROR)
  add_compile_options(-Werror)
endif()

if(MIVU_SANITIZE)
  set(MIVU_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${MIVU_SANITIZER_FLAGS})
  add_link_options(${MIVU_SANITIZER_FLAGS})
  add_compile_definitions(MIVU_SANITIZED=1)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_library(mivu-asan-options OBJECT ${CMAKE_CURRENT_LIST_DIR}/asan_default_options.cpp)
    link_libraries(mivu-asan-options)
  endif()
endif()

# libFuzzer's coverage in every object, so the fuzz targets link against the
# same libraries as the tests of this build.
if(MIVU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MIVU_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
