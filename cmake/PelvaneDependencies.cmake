include_guard(GLOBAL)
# Third-party libraries the system stands on. Kept in one place so that the
# installed package configuration can find exactly the same ones.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PELVANE_GMP REQUIRED IMPORTED_TARGET gmp)
pkg_check_modules(PELVANE_DECNUMBER REQUIRED IMPORTED_TARGET libdecnumber)
find_package(ICU REQUIRED COMPONENTS uc)
