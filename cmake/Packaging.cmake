# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: everything `cmake --install` puts down, under /usr,
# with the library dependencies read from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skillcalc)
set(CPACK_PACKAGE_VENDOR "skillcalc")
set(CPACK_PACKAGE_CONTACT "${SKILLCALC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Skills Calculator: plan the specialization points of a Hibernia character")
set(CPACK_PACKAGE_DESCRIPTION "Pick one of the eleven classes of the realm of Hibernia and a character
level from 6 to 50; the calculator works out the specialization points the
character has earned and spreads them over the class's lines, one slider per
line. Includes skillcalc-cli, which prints plans on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# utils, not games: the programs plan for a game but are none, and stay in
# /usr/bin, on every user's path (root's too) and where scripts look for the
# plan tool; the menu still files the entry under Game.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to the libraries' dependencies: the windows are laid out for the
# Liberation fonts' metrics (with other fonts captions clip and labels grow).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# Every installed directory belongs to the system already (/usr/bin,
# /usr/share/...); the package lists only its own files' directories.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The source package (cpack --config CPackSourceConfig.cmake): the source
# tree under skillcalc-VERSION/, without build trees, release artifacts,
# installed node modules or version control. The release's own tarball is
# made by tools/release.sh from git, of exactly the tracked files.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
# The tree's own path as a regular expression (its dots and pluses taken
# literally), so that only its own build trees are left out.
# (CPack writes these into its configuration unescaped: brackets, not backslashes.)
string(REPLACE "." "[.]" source_root "${PROJECT_SOURCE_DIR}")
string(REPLACE "+" "[+]" source_root "${source_root}")
# Left out besides: every build folder a packager makes (obj-ARCH/ of dh,
# debhelper's scratch files and staged package trees under debian/), and
# this build tree itself wherever it lies in the source, so the package
# never takes a test's run files (sockets, logs) with it.
set(CPACK_SOURCE_IGNORE_FILES "^${source_root}/[.]git/" "^${source_root}/[.]git$" "^${source_root}/build[^/]*/"
    "^${source_root}/obj-[^/]*/" "^${source_root}/debian/[.]debhelper/" "^${source_root}/debian/tmp/"
    "^${source_root}/debian/${CPACK_PACKAGE_NAME}(-dbgsym)?/" "^${source_root}/debian/files$"
    "^${source_root}/debian/[^/]*[.]substvars$" "^${source_root}/debian/[^/]*[.]debhelper[.]log$"
    "^${source_root}/debian/debhelper-build-stamp$"
    "^${source_root}/dist/" "/node_modules/" "[.]user$" "~$")
string(FIND "${PROJECT_BINARY_DIR}/" "${PROJECT_SOURCE_DIR}/" binary_in_source)
if(binary_in_source EQUAL 0 AND NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
    string(REPLACE "." "[.]" binary_root "${PROJECT_BINARY_DIR}")
    string(REPLACE "+" "[+]" binary_root "${binary_root}")
    list(APPEND CPACK_SOURCE_IGNORE_FILES "^${binary_root}/")
endif()
# The /usr prefix is the binary package's; the source package has its files
# at the top of its folder.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake)
include(CPack)
