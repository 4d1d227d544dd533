# Installing the game as a desktop game, and its Debian package (`cpack -G DEB` in the build folder).
# Only the program installs; the tools and tests stay in the build tree. Installing needs only the
# program built, so the package reuses the play command's build instead of building everything.
include(GNUInstallDirs)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The desktop entry's id, reverse-DNS: the file names of the entry, the icons and the metadata, and
# the name the program gives the desktop so the task bar finds the entry and its icon.
set(VALDORN5_APP_ID org.vortel.valdorn5)
# The X11 window class Qt derives from the executable's name; shells without the id match on it.
set(VALDORN5_WM_CLASS valdorn5)
# The release that project(VERSION) names, for the metadata's release list and the changelog.
set(VALDORN5_RELEASE_DATE 2026-12-12)
set(VALDORN5_RELEASE_DATE_RFC2822 "Sat, 12 Dec 2026 12:00:00 +0000")
# The program's own code, then the embedded assets (assets/LICENSES.md).
set(VALDORN5_LICENSES "GPL-3.0-or-later AND (LGPL-3.0-only OR GPL-2.0-or-later) AND CC-BY-4.0 AND Bitstream-Vera AND OFL-1.1 AND Apache-2.0")
set(CPACK_PACKAGE_CONTACT "Vortel team <valdorn5@vortel-quest.example.org>")

target_compile_definitions(valdorn5 PRIVATE VALDORN5_APP_ID="${VALDORN5_APP_ID}")
install(TARGETS valdorn5 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(dist ${CMAKE_SOURCE_DIR}/dist)
set(generated ${CMAKE_BINARY_DIR}/dist)
configure_file(${dist}/valdorn5.desktop.in ${generated}/${VALDORN5_APP_ID}.desktop @ONLY)
configure_file(${dist}/valdorn5.metainfo.xml.in ${generated}/${VALDORN5_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist}/valdorn5.6.in ${generated}/valdorn5.6 @ONLY)
configure_file(${dist}/valdorn5.ru.6.in ${generated}/ru/valdorn5.6 @ONLY)
configure_file(${dist}/changelog.in ${generated}/changelog @ONLY)
# Debian wants both compressed, without a time stamp; done at configure time, as nothing is built.
foreach(file valdorn5.6 ru/valdorn5.6 changelog)
  execute_process(COMMAND gzip -9 -n -f -k ${generated}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${generated}/${VALDORN5_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${VALDORN5_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/data/icon/app-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VALDORN5_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VALDORN5_APP_ID}.svg)
install(FILES ${generated}/valdorn5.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The program speaks Russian: its manual page too, beside the English one.
install(FILES ${generated}/ru/valdorn5.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)
# The licence notes: Debian's machine-readable copyright file and the assets' origins.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/valdorn5)
install(FILES ${dist}/copyright ${generated}/changelog.gz DESTINATION ${docdir})
install(FILES ${CMAKE_SOURCE_DIR}/assets/LICENSES.md DESTINATION ${docdir} RENAME ASSETS.md)

set(CPACK_PACKAGE_NAME valdorn5)
set(CPACK_PACKAGE_VENDOR "Vortel team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rifle-scope hunt for figures hidden in photographs")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "One stage of a team city quest: type the access password, read the\n"
       "briefing, then find the tiny figures hidden in six large photographs\n"
       "through a springy rifle scope. Reaching the final screen reveals the\n"
       "stage's last bonus code.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VALDORN5_QUEST_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianGamesDir.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: the X11 platform plugin, SDL2 and SDL2_mixer
# (loaded when sound starts; 2.0.7 brought the audio streams the mixer converts with), and the browser
# opener.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libsdl2-2.0-0 (>= 2.0.7), libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(VALDORN5_BUILD_TESTS)
  add_test(NAME DesktopFilesValidate
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/validate-desktop-files.sh
                   ${generated}/${VALDORN5_APP_ID}.desktop ${generated}/${VALDORN5_APP_ID}.metainfo.xml)
  set_tests_properties(DesktopFilesValidate PROPERTIES SKIP_RETURN_CODE 77)
endif()
