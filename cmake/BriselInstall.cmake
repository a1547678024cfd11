# What `make install` puts where (PREFIX/bin, PREFIX/share/...). The installed programs find their
# delivered files in ../share/brisel beside their own folder (translation/languagefiles.h).
include(GNUInstallDirs)
set(BRISEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brisel)
set(BRISEL_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/resources/desktop)
set(BRISEL_ID org.brisel.Brisel)

install(TARGETS brisel brisel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB BRISEL_INSTALLED_LANGUAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/KVRLANG.*)
install(FILES ${BRISEL_INSTALLED_LANGUAGE_FILES} ${BRISEL_DEMO_TEMPLATE} DESTINATION ${BRISEL_DATA_DIR})

# The metainfo names its version and where software centres fetch the screenshot (the file is
# resources/desktop/screenshot.png).
set(BRISEL_SCREENSHOT_URL "https://brisel.org/screenshots/main-window.png" CACHE STRING
    "Web address of resources/desktop/screenshot.png, named in the AppStream metainfo")
set(BRISEL_METAINFO ${CMAKE_BINARY_DIR}/desktop/${BRISEL_ID}.metainfo.xml)
configure_file(${BRISEL_DESKTOP_SOURCE}/${BRISEL_ID}.metainfo.xml.in ${BRISEL_METAINFO} @ONLY)

# The desktop: menu entry, icon, file types, thumbnails of photometric files, software centres.
install(FILES ${BRISEL_DESKTOP_SOURCE}/${BRISEL_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRISEL_DESKTOP_SOURCE}/${BRISEL_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${BRISEL_DESKTOP_SOURCE}/${BRISEL_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${BRISEL_DESKTOP_SOURCE}/brisel.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${BRISEL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the bash completion of brisel-cli, written by the program from its command table.
install(FILES ${BRISEL_CLI_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${BRISEL_CLI_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
