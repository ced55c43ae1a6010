# `cpack -G DEB` in a build tree makes the Debian package of what that tree installs.
set(CPACK_PACKAGE_NAME vlor)
set(CPACK_PACKAGE_VENDOR "The Vlor developers")
# The project keeps the package as a whole; it has no public home yet, so its address is one
# that is reserved never to be delivered.
set(CPACK_PACKAGE_CONTACT "Vlor maintainers <maintainers@vlor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "roll random treasure for a tabletop role-playing game")
# Debian shows the description's lines as they are, each within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Vlor rolls random gems and jewels with their values in gold pieces, names
and the modifiers of the treasure rules, shows them as a sorted list with a
running total, and rolls dice. The companion vlor-roll prints the same lines
for scripts.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A game aid: Debian keeps games' programs in /usr/games (VLOR_DEBIAN_LAYOUT).
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; Qt's platform plug-ins are loaded at
# run time, so their package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Without it a Wayland session runs the program through XWayland, blurred or doubled at scale 2.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")

set(CPACK_GENERATOR DEB)
include(CPack)
