# The Debian package, made by scripts/package.sh through CPack. The shared
# libraries that the program and its network and print modules link are found
# by dpkg-shlibdeps, which CPack runs on every ELF file of the package; the
# dependencies below are what it loads at run time without linking them.
set(CPACK_GENERATOR DEB)
# Installing and packaging take what has been built: the package needs only
# the program and its desktop files (scripts/package.sh builds those), not every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME plumtick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Plumtick developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray reminder program: a note, a program or a power-off")
set(CPACK_PACKAGE_DESCRIPTION
  "Plumtick lives in the desktop's notification area and keeps ten reminders,
each with a time of day, a start date and a repeat mode (once, every day or
on chosen weekdays). When one is due it shows a short note that slides up at
the corner of the screen and can be postponed, starts a program, or powers
the computer off after a visible countdown that can be stopped.
.
The interface speaks Polish and English. Plumtick starts at every login.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PLUMTICK_HOME_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(PLUMTICK_MAINTAINER "Plumtick developers <maintainers@plumtick.example>" CACHE STRING
  "Maintainer named in the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLUMTICK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads these as plugins or data files: the SVG picture and icon engines
# (every picture of the program is an SVG), Qt's own translations for the
# Polish interface, and the fonts the windows are laid out with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6svg6, qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core")
# A native Wayland start, when the user chooses one, needs Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# The autostart entry under /etc is a configuration file: an administrator's
# change survives an upgrade.
set(plumtick_conffiles ${PROJECT_BINARY_DIR}/debian/conffiles)
file(WRITE ${plumtick_conffiles} "/etc/xdg/autostart/${PLUMTICK_APP_ID}.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${plumtick_conffiles})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
