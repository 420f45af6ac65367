# The desktop package: install rules for the two executables, the game's content, a desktop entry
# with icons drawn from the game's own art and the fonts' licences, and CPack's Debian package of
# them (./scripts/package; cpack --config CPackConfig.cmake in a build folder).
# Installed, the executables find the content in <prefix>/share/nightwall (platform/content_dirs).
include(GNUInstallDirs)

set(NIGHTWALL_SHARE ${CMAKE_INSTALL_DATADIR}/nightwall)
install(TARGETS nightwall nightwall-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The authored content the game reads; its art's sources (SVGs and drawing scripts) stay behind,
# the packed atlases go instead.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${NIGHTWALL_SHARE}/assets
        PATTERN art EXCLUDE PATTERN __pycache__ EXCLUDE)
install(DIRECTORY ${NIGHTWALL_FONTS_DIR}/ DESTINATION ${NIGHTWALL_SHARE}/fonts FILES_MATCHING PATTERN *.ttf)
install(FILES ${NIGHTWALL_FONTS_DIR}/Comfortaa-LICENSE.txt ${NIGHTWALL_FONTS_DIR}/OpenSans-LICENSE.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/nightwall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

if(NIGHTWALL_ART_ENABLED)
  install(DIRECTORY ${NIGHTWALL_ART_DIR}/ DESTINATION ${NIGHTWALL_SHARE}/art)
  # The icon: one SVG made from two of the game's sprites, rasterised at the sizes an icon theme
  # and a web app ask for (build/icons/nightwall-N.png).
  set(icon_svg ${CMAKE_BINARY_DIR}/icons/nightwall.svg)
  add_custom_command(OUTPUT ${icon_svg}
    COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/packaging/icon.py ${CMAKE_BINARY_DIR}/art_svg ${icon_svg}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icon.py ${_art_generated} ${_art_hand}
    COMMENT "Drawing the icon" VERBATIM)
  set(icon_pngs "")
  foreach(size 48 64 128 192 256 512)
    set(png ${CMAKE_BINARY_DIR}/icons/nightwall-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${NIGHTWALL_RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} ${icon_svg}
      DEPENDS ${icon_svg} COMMENT "Rendering the ${size} px icon" VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME nightwall.png)
  endforeach()
  install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  add_custom_target(nightwall_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "Package: without the art build the package holds no art and no icons")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nightwall)
set(CPACK_PACKAGE_VENDOR "Nightwall")
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge puzzle by day, castle defence by night")
set(CPACK_PACKAGE_DESCRIPTION "A single-player portrait game. By day you swap and merge resources on a board below a castle; merged pieces become towers, catapults, cannons, ice walls and chests. At night dragons fly up the columns while the castle and your shooters fire at them. Includes nightwall-headless, which plays the game from scripts or lets a bot play it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Nightwall developers <nightwall@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(NIGHTWALL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NIGHTWALL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries' packages, read from the executables
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsqlite3-0, libcurl4")
endif()
include(CPack)
