# SPDX-License-Identifier: Apache-2.0
# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS, with
# CPACK_PACKAGE_FILES naming them). CPack gives a package that ships a
# library in /usr/lib a postinst and a postrm that call ldconfig; Debian asks
# for the ldconfig trigger instead, which libquillorin0 carries (its triggers
# file). So its package is built again from the same files and control files,
# without those two scripts.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  if(NOT name MATCHES "^libquillorin0_.*\\.deb$")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/libquillorin0-without-scripts)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package} OUTPUT_QUIET
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
