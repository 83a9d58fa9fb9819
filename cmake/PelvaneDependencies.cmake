# Third-party libraries the system stands on. Kept in one place so that the
# installed package configuration can find exactly the same ones.
#
# The imported targets made here belong to the directory that includes this
# file, so a project whose directories each call find_package(pelvane) needs
# them made in each: the guard is per directory, not global.
include_guard(DIRECTORY)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PELVANE_GMP REQUIRED IMPORTED_TARGET gmp)
pkg_check_modules(PELVANE_DECNUMBER REQUIRED IMPORTED_TARGET libdecnumber)
find_package(ICU REQUIRED COMPONENTS uc)
