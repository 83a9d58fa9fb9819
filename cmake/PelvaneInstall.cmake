include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(pelvane PROPERTIES EXPORT_NAME pelvane)
install(TARGETS pelvane EXPORT pelvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT pelvaneTargets NAMESPACE pelvane::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelvane)

configure_package_config_file(cmake/pelvaneConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/pelvaneConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelvane)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/pelvaneConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/pelvaneConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/pelvaneConfigVersion.cmake
  cmake/PelvaneDependencies.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pelvane)

# The .pc file finds the prefix from its own folder, so that the tree works
# wherever it is installed (`cmake --install --prefix`) or later moved to.
file(RELATIVE_PATH PELVANE_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" PELVANE_PC_PREFIX "${PELVANE_PC_PREFIX}")
configure_file(cmake/pelvane.pc.in ${CMAKE_CURRENT_BINARY_DIR}/pelvane.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pelvane.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
