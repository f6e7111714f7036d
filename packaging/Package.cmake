# SPDX-License-Identifier: MIT
# What `cmake --install` puts in place, and the Debian package that `cpack` makes of the same:
# the program and the extractor with their manual pages, the desktop entry (named after the
# desktop id that the autostart entry and the notifications use too), the AppStream metadata,
# the icons, the licence and the changelog.
include(GNUInstallDirs)
set(MIRELO_DESKTOP_ID io.mirelo.Mirelo)
set(_data ${PROJECT_SOURCE_DIR}/data)
set(_built ${PROJECT_BINARY_DIR}/packaging)
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/mirelo)
find_program(MIRELO_GZIP gzip REQUIRED)

set(_programs mirelo-extract)
if(MIRELO_BUILD_DESKTOP)
    list(APPEND _programs mirelo)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Packaged programs carry no compiler banners (.comment) and no .note section, as Debian's own
# strip step leaves them.
if(CMAKE_STRIP)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(program ${_programs})
                execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                        --remove-section=.note
                                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                                COMMAND_ERROR_IS_FATAL ANY)
            endforeach()
        endif()")
endif()

# Manual pages: roff with the version filled in, compressed without a timestamp.
set(_manuals)
foreach(program ${_programs})
    set(page ${_built}/man/${program}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${program}.1.in ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
                       COMMAND ${MIRELO_GZIP} -9 --no-name --force --keep ${page}
                       DEPENDS ${page} VERBATIM)
    list(APPEND _manuals ${page}.gz)
endforeach()
install(FILES ${_manuals} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence in the machine-readable copyright format, and the changelog.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${_built}/doc/changelog COPYONLY)
add_custom_command(OUTPUT ${_built}/doc/changelog.gz
                   COMMAND ${MIRELO_GZIP} -9 --no-name --force --keep ${_built}/doc/changelog
                   DEPENDS ${_built}/doc/changelog VERBATIM)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_built}/doc/changelog.gz
        DESTINATION ${_docdir})
set(_built_files ${_manuals} ${_built}/doc/changelog.gz)

if(MIRELO_BUILD_DESKTOP)
    install(FILES ${_data}/${MIRELO_DESKTOP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${_data}/${MIRELO_DESKTOP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # Icons: the scalable one, the monochrome one for the tray, and pixel sizes rendered from the
    # scalable one for desktops and software centres that look for those.
    set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    set(_svg ${_data}/icons/hicolor/scalable/apps/${MIRELO_DESKTOP_ID}.svg)
    install(FILES ${_svg} DESTINATION ${_icons}/scalable/apps)
    install(FILES ${_data}/icons/hicolor/symbolic/apps/${MIRELO_DESKTOP_ID}-symbolic.svg
            DESTINATION ${_icons}/symbolic/apps)
    find_program(MIRELO_RSVG_CONVERT rsvg-convert REQUIRED)
    foreach(size 16 22 24 32 48 64 128 256)
        set(png ${_built}/icons/${size}x${size}/${MIRELO_DESKTOP_ID}.png)
        add_custom_command(OUTPUT ${png}
                           COMMAND ${MIRELO_RSVG_CONVERT} --width ${size} --height ${size}
                                   --output ${png} ${_svg}
                           DEPENDS ${_svg} VERBATIM)
        install(FILES ${png} DESTINATION ${_icons}/${size}x${size}/apps)
        list(APPEND _built_files ${png})
    endforeach()
endif()
add_custom_target(mirelo_installed_data ALL DEPENDS ${_built_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirelo)
set(CPACK_PACKAGE_CONTACT "Mirelo maintainers <maintainers@mirelo.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://git.mirelo.invalid/mirelo/mirelo)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Mirelo watches the notification banners on the desktop, recognises one-time
verification codes in them, copies each new code to the clipboard (marked so
that clipboard managers do not keep it) and says so with a notification. A
tray icon opens a popover with the recent codes.")
# Libraries are found by dpkg-shlibdeps (ICU among them: a build made on Debian 12 depends on
# its libicu72). Qt's X11 platform plugin comes with libqt6gui6; its SVG plugins, which draw the
# icons, are not linked and are named here: in libqt6svg6 on Debian 12, in qt6-svg-plugins on
# newer releases.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(MIRELO_BUILD_DESKTOP)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-svg-plugins | libqt6svg6")
endif()
# The session bus and the accessibility bus that banners are read from; Qt's own texts (a field's
# context menu, standard buttons) in the user's language, beside Mirelo's, which are built in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "dbus-user-session | dbus-x11, at-spi2-core, qt6-translations-l10n")
include(CPack)
