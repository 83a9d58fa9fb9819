# Run by CTest with cmake -P; see CMakeLists.txt for the variables.

function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${step} failed (${rc}):\n${ARGN}\n${out}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# find_package, from two directories of one project, as the parts of a larger
# program would each look it up.
run("configure the CMake consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/cmake -G ${GENERATOR}
  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix}
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run("build the CMake consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
run("run the CMake consumer" ${WORK_DIR}/cmake/first/consumer_first)
run("run the CMake consumer" ${WORK_DIR}/cmake/second/consumer_second)

# pkg-config; the prefix the library was configured with is not this one, so
# this also shows that the .pc file follows the library when it is moved.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs pelvane
  RESULT_VARIABLE rc OUTPUT_VARIABLE pc_flags ERROR_VARIABLE pc_error OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config failed:\n${pc_error}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(extra_flags UNIX_COMMAND "${FLAGS}")
run("build the pkg-config consumer" ${CXX} -std=c++20 ${extra_flags} ${CONSUMER_DIR}/main.cc
  -o ${WORK_DIR}/pkg-config-consumer ${pc_flags})
run("run the pkg-config consumer" ${WORK_DIR}/pkg-config-consumer)
