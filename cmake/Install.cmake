# Installation (cmake --install) and the Debian package (cpack -G DEB).
#
# PREFIX/bin          kalvoran, kalvoran-cli, pbxsim
# PREFIX/LIBDIR/kalvoran  the module the program opens on demand (serial port list)
# PREFIX/share/kalvoran   what the installed program copies to the user's data
#                     directory (tip file; default print masks once there are any);
#                     its presence tells the program that it runs installed
# PREFIX/share/applications, icons/hicolor, metainfo, man/man1, doc/kalvoran
include(GNUInstallDirs)

# Installing and packaging take what is built and never build themselves:
# cpack runs the "preinstall" target, which would otherwise rebuild
# everything, also in the middle of a test run.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(KALVORAN_APP_ID de.kalvoran.Kalvoran)

install(TARGETS kalvoran kalvoran-cli kalvoran-chart kalvoran-print pbxsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kalvoran-serialports LIBRARY DESTINATION ${KALVORAN_PLUGIN_DIR})

install(FILES ${CMAKE_SOURCE_DIR}/resources/Kalvoran.Tip DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvoran)
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/masks)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/masks/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kalvoran/daten)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${KALVORAN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${KALVORAN_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/${KALVORAN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${KALVORAN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 32 48 64 128)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kalvoran-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${KALVORAN_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kalvoran.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KALVORAN_APP_ID}.svg)

# The man pages, compressed as Debian has them. The one of kalvoran-cli lists
# the commands the built tool knows; the two painting helpers share a page.
set(_mandir ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${_mandir})
add_custom_command(
    OUTPUT ${_mandir}/kalvoran-cli.1
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:kalvoran-cli> -DIN=${CMAKE_SOURCE_DIR}/resources/man/kalvoran-cli.1.in
            -DOUT=${_mandir}/kalvoran-cli.1 -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS kalvoran-cli ${CMAKE_SOURCE_DIR}/resources/man/kalvoran-cli.1.in ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Man page of kalvoran-cli")
foreach(_page kalvoran kalvoran-chart pbxsim)
    configure_file(${CMAKE_SOURCE_DIR}/resources/man/${_page}.1.in ${_mandir}/${_page}.1 @ONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/resources/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
set(_gz "")
foreach(_plain man/kalvoran-cli.1 man/kalvoran.1 man/kalvoran-chart.1 man/pbxsim.1 debian/changelog)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/${_plain}.gz
        COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/${_plain} -DOUT=${CMAKE_BINARY_DIR}/${_plain}.gz -P
                ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake
        DEPENDS ${CMAKE_BINARY_DIR}/${_plain} ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake)
    list(APPEND _gz ${CMAKE_BINARY_DIR}/${_plain}.gz)
endforeach()
add_custom_target(kalvoran_man ALL DEPENDS ${_gz})
file(CREATE_LINK kalvoran-chart.1.gz ${_mandir}/kalvoran-print.1.gz SYMBOLIC)
install(FILES ${_mandir}/kalvoran-cli.1.gz ${_mandir}/kalvoran.1.gz ${_mandir}/kalvoran-chart.1.gz
              ${_mandir}/kalvoran-print.1.gz ${_mandir}/pbxsim.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_SOURCE_DIR}/resources/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalvoran)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvoran)
set(CPACK_PACKAGE_VENDOR Kalvoran)
# Debian checks the address: whoever builds the package for others names a
# real one here.
set(KALVORAN_MAINTAINER "Kalvoran-Team <pakete@kalvoran.de>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${KALVORAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Telefongebühren der TK-Anlage erfassen und auswerten")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Kalvoran liest die Gebühren- und Anrufdaten einer ISDN-TK-Anlage der\n"
    "Familie ORMALIX über V.24, einen Netzwerk-Seriell-Server oder den\n"
    "CTI-Server und wertet sie aus.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries come from what the programs link (dpkg-shlibdeps); the
# plugins and drivers they load at run time are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libsqliteodbc")
set(CPACK_STRIP_FILES ON)
include(CPack)
