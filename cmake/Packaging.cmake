# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: everything `cmake --install` puts down, under /usr,
# with the library dependencies read from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skillcalc)
set(CPACK_PACKAGE_VENDOR "skillcalc")
set(CPACK_PACKAGE_CONTACT "skillcalc maintainers <maintainers@skillcalc.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Skills Calculator: plan the specialization points of a Hibernia character")
set(CPACK_PACKAGE_DESCRIPTION "Pick one of the eleven classes of the realm of Hibernia and a character
level from 6 to 50; the calculator works out the specialization points the
character has earned and spreads them over the class's lines, one slider per
line. Includes skillcalc-cli, which prints plans on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every installed directory belongs to the system already (/usr/bin,
# /usr/share/...); the package lists only its own files' directories.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
