# The Debian package: `cpack -G DEB` in the build folder makes ferrywise_<version>_amd64.deb of
# exactly the files `cmake --install` installs, under FERRYWISE_PACKAGE_PREFIX.
set(FERRYWISE_PACKAGE_PREFIX /usr CACHE PATH "Where the Debian package installs")
set(FERRYWISE_APP_ID io.github.ferrywise.ferrywise CACHE STRING "AppStream component id")
set(FERRYWISE_HOMEPAGE https://github.com/ferrywise/ferrywise CACHE STRING "Project home page")
set(FERRYWISE_SCREENSHOTS https://raw.githubusercontent.com/ferrywise/ferrywise/main/docs
    CACHE STRING "Public address of the docs/ folder, for the screenshots in the AppStream data")
set(FERRYWISE_MAINTAINER "The Ferrywise developers <ferrywise@users.noreply.github.com>"
    CACHE STRING "Package maintainer")

set(CPACK_PACKAGE_NAME ferrywise)
set(CPACK_PACKAGE_VENDOR "The Ferrywise developers")
set(CPACK_PACKAGE_CONTACT "${FERRYWISE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solver for river-crossing puzzles")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${FERRYWISE_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FERRYWISE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FERRYWISE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Ferrywise solves river-crossing puzzles: a boat carries a few passengers at a
time, and some characters may not be left together on a bank. It finds the
shortest sequence of crossings that brings everyone to the far bank, or tells
plainly that there is none.
.
The package holds the desktop program Ferrywise, which edits puzzles in three
tables, and the console program ferrywise-con for scripts, with classic
puzzles to try: the wolf, goat and cabbage, missionaries and cannibals, the
jealous husbands.")
# The libraries come from the binaries themselves; the fonts and Qt's own Russian texts are
# loaded by name at run time, so no library dependency brings them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(FERRYWISE_BUILD_APP)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()

include(CPack)
