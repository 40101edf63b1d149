# SPDX-License-Identifier: Apache-2.0
# The Debian packages, one for each install component: `cpack -G DEB` in a
# build folder (scripts/package does it all) writes
#   libquillorin0     (component lib)       the shared library
#   libquillorin-dev  (component dev)       its headers, the .so link, quillorin.pc, the CMake package
#   quillorin         (component programs)  the window, quillorin-cli, their modules and what res/ installs
#   python3-quillorin (component python)    the Python module, when it is built (python/)
# Everything in them comes from the install rules; dpkg-shlibdeps works out
# the libraries each one's programs and libraries need.
set(CPACK_PACKAGE_NAME quillorin)
set(CPACK_PACKAGE_VENDOR "The Quillorin developers")
set(CPACK_PACKAGE_CONTACT "The Quillorin developers <developers@quillorin.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL lib dev programs)
if(TARGET quillorin_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE quillorin)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where dpkg-shlibdeps finds libquillorin.so.0 for what links it (it is in no
# package yet); the dependency itself is the components' (below).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src/api)
# A component's DEPENDS become Depends on that package at this very version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Each package's summary is the first line of its own description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(about_library "\
libquillorin draws retail barcodes (EAN-13, EAN-8, UPC-A, UPC-E, ISBN and
ISSN, with EAN-2 and EAN-5 add-ons) as pixels in memory or as BMP, PNG, SVG,
PDF and EPS files, lays them out on PDF sheets of label stock, says what a
GS1 verifier would of each symbol, and reads pictures back with a barcode
decoder. It is the engine of the Quillorin programs, with a C++ interface and
a C interface over it for other languages.")

# The library: its shlibs and symbols files give programs built against it
# the right dependency; the ldconfig trigger refreshes the linker's cache.
set(CPACK_DEBIAN_LIB_PACKAGE_NAME libquillorin0)
set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIB_DESCRIPTION "library to draw, lay out and check retail barcodes
${about_library}
.
This package holds the shared library.")
# (shlibs, for tools that read no symbols file, written here rather than by
# CPack, which would also look for a soname in the programs' modules.)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/package/libquillorin0/shlibs
     CONTENT "libquillorin ${PROJECT_VERSION_MAJOR} libquillorin0 (>= ${PROJECT_VERSION})\n")
set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/package/libquillorin0/shlibs
                                           ${PROJECT_SOURCE_DIR}/res/package/libquillorin0/symbols
                                           ${PROJECT_SOURCE_DIR}/res/package/libquillorin0/triggers)
# CPack gives a package with a library in /usr/lib maintainer scripts that
# call ldconfig; with the trigger they are not wanted (DebianLibraryScripts.cmake).
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianLibraryScripts.cmake)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libquillorin-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "library to draw, lay out and check retail barcodes - development files
${about_library}
.
This package holds what building against it needs: the C and C++ headers,
the pkg-config file quillorin.pc and the CMake package (find_package(Quillorin)
gives the target Quillorin::quillorin).")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME quillorin)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "draw EAN-13 barcode pictures, copy and print them
Quillorin is a small, fast desktop tool that draws EAN-13 product barcodes:
type a 13-digit code, see the barcode at once, paste it anywhere, save it,
print it.
.
The command-line renderer quillorin-cli draws the same barcodes, and EAN-8,
UPC-A, UPC-E, ISBN and ISSN ones, as BMP, PNG, SVG, PDF or EPS files, one
code or a whole list at a time, and can read each one back with a barcode
decoder. It lays codes out on PDF sheets of label stock, prints through CUPS,
and writes a GS1 verifier's report on each symbol.")
# The digits' face, and `lp` for the printer glyph.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-ocr-b, cups-client")

# The Python module: for the python3 it was built for (its extension's ABI
# is that minor version's), over the library of the same version.
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-quillorin)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
math(EXPR python_next "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${python_next})")
# Symbol.image makes Pillow images.
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-pil)
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "library to draw, lay out and check retail barcodes - Python 3 module
${about_library}
.
This package holds the Python 3 module quillorin: symbols drawn as PNG, BMP,
SVG, PDF or EPS bytes or files (the same as quillorin-cli writes), sheets of
labels, the GS1 report and pictures read back, in the process and from
several threads at once.")
# Its bytecode compiled on install and removed before removal, as for every
# Python package of the system.
set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/res/package/python3-quillorin/postinst
                                              ${PROJECT_SOURCE_DIR}/res/package/python3-quillorin/prerm)

include(CPack)
cpack_add_component(lib DISPLAY_NAME "libquillorin0")
cpack_add_component(dev DISPLAY_NAME "libquillorin-dev" DEPENDS lib)
# The programs are built from the layers themselves and do not link the library.
cpack_add_component(programs DISPLAY_NAME "quillorin")
cpack_add_component(python DISPLAY_NAME "python3-quillorin" DEPENDS lib)
