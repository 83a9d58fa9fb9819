# Third-party libraries the system stands on. Kept in one place so that the
# installed package configuration finds exactly the same ones.
#
# Nothing here stops a configure: what cannot be found is listed in
# PELVANE_MISSING_DEPENDENCIES, and the includer decides. The build itself
# fails on it; the installed package reports itself not found, so that
# find_package(pelvane) behaves as find_dependency does (QUIET honoured).
#
# The imported targets made here belong to the directory that includes this
# file, so a project whose directories each call find_package(pelvane) needs
# them made in each: the guard is per directory, not global.
include_guard(DIRECTORY)

set(PELVANE_MISSING_DEPENDENCIES "")
set(_pelvane_quiet "")
if(pelvane_FIND_QUIETLY)
  set(_pelvane_quiet QUIET)
endif()

macro(pelvane_find_pkg_module prefix module what)
  pkg_check_modules(${prefix} ${_pelvane_quiet} IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    list(APPEND PELVANE_MISSING_DEPENDENCIES "${what} (pkg-config module ${module})")
  endif()
endmacro()

find_package(PkgConfig ${_pelvane_quiet})
if(PKG_CONFIG_FOUND)
  pelvane_find_pkg_module(PELVANE_GMP gmp GMP)
  pelvane_find_pkg_module(PELVANE_DECNUMBER libdecnumber decNumber)
else()
  list(APPEND PELVANE_MISSING_DEPENDENCIES "pkg-config")
endif()

find_package(ICU ${_pelvane_quiet} COMPONENTS uc)
if(NOT ICU_FOUND)
  list(APPEND PELVANE_MISSING_DEPENDENCIES "ICU (component uc)")
endif()
unset(_pelvane_quiet)
