# What `cmake --install` lays out and `./dev package` (CPack) packs: the program, a menu entry
# for each of its two games with their icons, the AppStream metainfo, the manual page, the
# copyright and the changelog. The icons and the manual page are made by the built program
# itself (`nightsiege icon`, `nightsiege --help` through help2man), so no art and no page is
# kept in the repository; a build that cannot run its program (a cross build) installs none.
include(GNUInstallDirs)

# The desktop's identifier of the game (reverse domain name: metainfo, menu entries). The
# project has no domain of its own yet; the example domain stands in, as for its other pages.
set(NIGHTSIEGE_APP_ID "com.example.nightsiege" CACHE STRING "Reverse-domain identifier of the game on the desktop")
# The window carries it too, so the desktop matches the window to its menu entry.
if(TARGET nightsiege_app_front)
  target_compile_definitions(nightsiege_app_front PRIVATE NIGHTSIEGE_APP_ID="${NIGHTSIEGE_APP_ID}")
endif()
set(NIGHTSIEGE_HOMEPAGE "https://nightsiege.example.com" CACHE STRING "Home page; the metainfo's screenshots lie under its docs/")
set(NIGHTSIEGE_MAINTAINER "Night Siege maintainers <maintainers@users.noreply.c-seed-7af03aeb.example>")
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(staged ${CMAKE_BINARY_DIR}/install-files)

# The newest entry of the changelog is this release: its version must be the project's, and
# its date is the release's date in the metainfo and on the manual page.
file(STRINGS ${packaging}/changelog changelog)
list(GET changelog 0 newest)
string(REGEX MATCH "^nightsiege \\(([^)]+)\\)" _ "${newest}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION} at its top")
endif()
list(FILTER changelog INCLUDE REGEX "^ -- ")
list(GET changelog 0 signed)
string(REGEX REPLACE "^ -- .*>  " "" released "${signed}")
execute_process(COMMAND date -u -d "${released}" +%F OUTPUT_VARIABLE NIGHTSIEGE_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND date -u -d "${released}" +%s OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${packaging}/metainfo.xml.in ${staged}/${NIGHTSIEGE_APP_ID}.metainfo.xml @ONLY)

set(NIGHTSIEGE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
if(NOT CMAKE_CROSSCOMPILING)
  find_program(HELP2MAN help2man REQUIRED)
  set(icons)
  set(draw)
  foreach(size ${NIGHTSIEGE_ICON_SIZES})
    list(APPEND icons ${staged}/icons/${size}/nightsiege.png ${staged}/icons/${size}/nightsiege-garage.png)
    list(APPEND draw COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/icons/${size}
                     COMMAND nightsiege icon --size ${size} ${staged}/icons/${size}/nightsiege.png
                     COMMAND nightsiege icon --garage --size ${size} ${staged}/icons/${size}/nightsiege-garage.png)
  endforeach()
  add_custom_command(OUTPUT ${icons} ${draw} DEPENDS nightsiege COMMENT "Drawing the menu icons" VERBATIM)
  add_custom_command(OUTPUT ${staged}/nightsiege.6.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:nightsiege> -DHELP2MAN=${HELP2MAN}
            -DINCLUDE=${packaging}/manual.h2m -DWORK=${CMAKE_BINARY_DIR}/manual -DOUTPUT=${staged}/nightsiege.6.gz
            -DEPOCH=${release_epoch} -P ${CMAKE_SOURCE_DIR}/cmake/ManualPage.cmake
    DEPENDS nightsiege ${packaging}/manual.h2m ${CMAKE_SOURCE_DIR}/cmake/ManualPage.cmake
    COMMENT "Making the manual page from --help" VERBATIM)
  add_custom_command(OUTPUT ${staged}/changelog.gz
    COMMAND gzip -9 -n -c ${packaging}/changelog > ${staged}/changelog.gz
    DEPENDS ${packaging}/changelog COMMENT "Compressing the changelog")
  add_custom_target(nightsiege_install_files ALL DEPENDS ${icons} ${staged}/nightsiege.6.gz ${staged}/changelog.gz)

  install(TARGETS nightsiege RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${packaging}/game.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${NIGHTSIEGE_APP_ID}.desktop)
  install(FILES ${packaging}/garage.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          RENAME ${NIGHTSIEGE_APP_ID}.garage.desktop)
  foreach(size ${NIGHTSIEGE_ICON_SIZES})
    install(FILES ${staged}/icons/${size}/nightsiege.png ${staged}/icons/${size}/nightsiege-garage.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${staged}/${NIGHTSIEGE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${staged}/nightsiege.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${packaging}/copyright ${staged}/changelog.gz ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian package: what the install lays out under /usr, its dependencies read off the
# libraries the program links (dpkg-shlibdeps) plus the GL library and the font. Debian keeps
# games' programs in /usr/games: ./dev package configures CMAKE_INSTALL_BINDIR=games.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nightsiege)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "zombie survival and base-defence game, with a car garage")
# One line of the extended description a line here (dpkg shows them as they are).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Night Siege is a third-person zombie survival and base-defence game. Each"
  "night is a level: a wave of zombies walks in from the edge of the map, and"
  "the player survives with a gun, grenades, and the barricades, turrets and"
  "mines placed by day."
  ""
  "The same package carries a small car-garage game: dress the car, then drive"
  "its checkpoint races and parking tasks. Both play in a window with mouse,"
  "keyboard, touch or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NIGHTSIEGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL when it makes the window, so no link names it; the letters are DejaVu's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
# The garage's pages open through xdg-open; without it they are only logged.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
