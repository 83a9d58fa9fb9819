# Run by CTest with cmake -P; see CMakeLists.txt for the variables.
#
# With SOURCE_DIR set, first builds the library from it as a shared library
# (BUILD_SHARED_LIBS) into WORK_DIR/library; otherwise installs BUILD_DIR as
# it is. Then builds and runs the consumers against the installed prefix.

cmake_policy(VERSION 3.25)

function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step} failed (${rc}):\n${ARGN}\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

if(SOURCE_DIR)
  run("configure the shared library" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/library
    -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON -DPELVANE_BUILD_TESTS=OFF -DPELVANE_BUILD_BENCH=OFF)
  run("build the shared library" ${CMAKE_COMMAND} --build ${WORK_DIR}/library)
  set(BUILD_DIR ${WORK_DIR}/library)
endif()
run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
if(SOURCE_DIR)
  file(GLOB sonames ${prefix}/${LIBDIR}/libpelvane.so.*)
  if(NOT sonames)
    message(FATAL_ERROR "no versioned libpelvane.so was installed")
  endif()

  # The shared library exports its own names only: none of those defined by
  # the decNumber archive linked into it.
  function(defined_symbols out)
    run("list the symbols of ${ARGN}" ${NM} --defined-only ${ARGN})
    string(REPLACE "\n" ";" lines "${output}")
    set(names "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
        list(APPEND names "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
  endfunction()
  string(REPLACE "|" ";" archives "${DECNUMBER_ARCHIVES}")
  defined_symbols(decnumber_names --extern-only ${archives})
  if(NOT "decNumberAdd" IN_LIST decnumber_names)
    message(FATAL_ERROR "decNumberAdd is not among the decNumber archive's symbols (${archives})")
  endif()
  defined_symbols(exported -D ${prefix}/${LIBDIR}/libpelvane.so)
  if(NOT exported MATCHES "_ToDECIMAL")
    message(FATAL_ERROR "libpelvane.so exports none of the library's own names")
  endif()
  set(leaked "")
  foreach(name IN LISTS exported)
    if(name IN_LIST decnumber_names)
      list(APPEND leaked ${name})
    endif()
  endforeach()
  if(leaked)
    list(LENGTH leaked count)
    list(JOIN leaked " " leaked)
    message(FATAL_ERROR "libpelvane.so exports ${count} of decNumber's symbols: ${leaked}")
  endif()
endif()

# The README's example program: the first ```cpp block after the marker line.
file(READ ${README} readme)
string(REGEX MATCH "<!-- example: built and run by the install test -->[^`]*```cpp\n(.*)" _ "${readme}")
string(FIND "${CMAKE_MATCH_1}" "```" end)
if(end LESS 0)
  message(FATAL_ERROR "the README's example is missing")
endif()
string(SUBSTRING "${CMAKE_MATCH_1}" 0 ${end} example)
file(WRITE ${WORK_DIR}/readme_example.cc "${example}")

# find_package, from two directories of one project, as the parts of a larger
# program would each look it up; a shared library of the consumer's own; and
# the README's example.
run("configure the CMake consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/cmake -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix}
  -DREADME_EXAMPLE=${WORK_DIR}/readme_example.cc
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}" "-DCMAKE_SHARED_LINKER_FLAGS=${FLAGS}")
run("build the CMake consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
foreach(program first/consumer_first second/consumer_second plugin/consumer_plugin_user readme_example)
  run("run the CMake consumer" ${WORK_DIR}/cmake/${program})
endforeach()

# pkg-config, with no language level of the consumer's own; the prefix the
# library was configured with is not this one, so this also shows that the
# .pc file follows the library when it is moved.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs pelvane
  RESULT_VARIABLE rc OUTPUT_VARIABLE pc_flags ERROR_VARIABLE pc_error OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config failed:\n${pc_error}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(extra_flags UNIX_COMMAND "${FLAGS}")
foreach(source ${CONSUMER_DIR}/main.cc ${WORK_DIR}/readme_example.cc)
  get_filename_component(name ${source} NAME_WE)
  run("build the pkg-config consumer ${name}" ${CXX} ${extra_flags} ${source}
    -o ${WORK_DIR}/pkg-config-${name} ${pc_flags} -Wl,-rpath,${prefix}/${LIBDIR})
  run("run the pkg-config consumer ${name}" ${WORK_DIR}/pkg-config-${name})
endforeach()

# With GMP and decNumber out of pkg-config's sight, find_package(pelvane)
# reports the package not found, names what is missing unless QUIET, and
# leaves the consumer's configure running.
file(MAKE_DIRECTORY ${WORK_DIR}/no-pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} ${WORK_DIR}/no-pkgconfig)
foreach(mode QUIET NORMAL)
  set(mode_argument ${mode})
  if(mode STREQUAL "NORMAL")
    set(mode_argument "")
  endif()
  run("configure a consumer with GMP missing (${mode})" ${CMAKE_COMMAND}
    -S ${MISSING_DEPENDENCY_DIR} -B ${WORK_DIR}/missing-${mode} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} "-DMODE=${mode_argument}")
  if(NOT output MATCHES "pelvane_FOUND=\\[(0|FALSE)\\]")
    message(FATAL_ERROR "find_package(pelvane ${mode_argument}) did not report the package missing:\n${output}")
  endif()
  if(mode STREQUAL "QUIET" AND output MATCHES "GMP")
    message(FATAL_ERROR "find_package(pelvane QUIET) was not quiet:\n${output}")
  endif()
  if(mode STREQUAL "NORMAL" AND NOT output MATCHES "GMP \\(pkg-config module gmp\\)")
    message(FATAL_ERROR "find_package(pelvane) did not name what is missing:\n${output}")
  endif()
endforeach()
