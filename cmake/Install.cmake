# Installation and the Debian package: the executable, its content, a desktop entry, icons and a
# man page, in the layout the executable looks for (bin/ beside share/brickhaul/content).
include(GNUInstallDirs)

install(TARGETS brickhaul RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brickhaul/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brickhaul.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brickhaul.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Raster icons in the sizes desktops ask for, drawn from the one SVG.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/brickhaul.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/packaging/brickhaul.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/packaging/brickhaul.svg VERBATIM)
    list(APPEND BRICKHAUL_ICONS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(brickhaul_icons ALL DEPENDS ${BRICKHAUL_ICONS})
else()
  message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

# The man page is made from the executable's own --help, so it lists exactly its flags.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man ${CMAKE_BINARY_DIR}/man/brickhaul.6)
  add_custom_command(OUTPUT ${man}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --no-info --section=6 --name "a carry-and-build game"
            --output=${man} $<TARGET_FILE:brickhaul>
    DEPENDS brickhaul VERBATIM)
  add_custom_target(brickhaul_man ALL DEPENDS ${man})
  install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no man page is installed")
endif()

# cpack -G DEB: dependencies come from the linked shared libraries (dpkg-shlibdeps), plus the
# fonts the UI draws with, which no library names.
set(CPACK_PACKAGE_NAME brickhaul)
set(CPACK_PACKAGE_VENDOR "Brickhaul developers")
set(CPACK_PACKAGE_CONTACT "Brickhaul developers <brickhaul@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Carry-and-build game: carry parts, feed converters, raise buildings")
set(CPACK_PACKAGE_INSTALL_DIRECTORY brickhaul)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
include(CPack)
