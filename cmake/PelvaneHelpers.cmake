include_guard(GLOBAL)
include(GNUInstallDirs)

# pelvane_add_module(SOURCES <files...> HEADERS <files...>)
#
# Adds one folder's sources to the single `pelvane` library and its public
# headers to the installed header set. Headers keep their path from the
# repository root (`#include "pelvane/binary/vector_io.h"`), which is also
# their path under the installed include directory.
function(pelvane_add_module)
  cmake_parse_arguments(ARG "" "" "SOURCES;HEADERS" ${ARGN})
  if(ARG_SOURCES)
    target_sources(pelvane PRIVATE ${ARG_SOURCES})
  endif()
  if(ARG_HEADERS)
    target_sources(pelvane PUBLIC
      FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${ARG_HEADERS})
  endif()
endfunction()

# pelvane_add_test(<file.cc> [LIBS <extra libs...>])
#
# One GoogleTest executable per test file, named after the file, each case
# registered with CTest.
function(pelvane_add_test file)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_filename_component(name ${file} NAME_WE)
  get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(target ${dir}_${name})
  add_executable(${target} ${file})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_libraries(${target} PRIVATE pelvane::pelvane GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  target_compile_definitions(${target} PRIVATE PELVANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT
      "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    DISCOVERY_TIMEOUT 60)
endfunction()

# pelvane_add_bench(<files...> [LIBS <extra libs...>])
#
# Adds benchmark sources to the single `pelvane_bench` report program.
function(pelvane_add_bench)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  target_sources(pelvane_bench PRIVATE ${ARG_UNPARSED_ARGUMENTS})
  if(ARG_LIBS)
    target_link_libraries(pelvane_bench PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# pelvane_add_fuzzer(<file.cc> [LIBS <extra libs...>])
#
# One libFuzzer program per source file, named after its folder and file
# (fuzz/encoding/base64_fuzzer.cc gives encoding_base64_fuzzer). Its seed
# corpus is the folder corpus/<file name without .cc> beside it.
function(pelvane_add_fuzzer file)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_filename_component(name ${file} NAME_WE)
  get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(target ${dir}_${name})
  add_executable(${target} ${file})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE pelvane::pelvane ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY PELVANE_FUZZERS ${target})
endfunction()
