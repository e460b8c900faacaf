# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack for each package it makes. Only the source package copies
# directories of the tree (CPACK_INSTALLED_DIRECTORIES); it keeps no
# install prefix.
if(CPACK_INSTALLED_DIRECTORIES)
    set(CPACK_PACKAGING_INSTALL_PREFIX "")
    set(CPACK_SET_DESTDIR OFF)
endif()
