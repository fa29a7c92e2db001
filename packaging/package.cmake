# What `cmake --install` puts where, by Debian's policy for games, and the Debian package that CPack
# makes of it (scripts/package). The program finds its hole files relative to itself
# (games/wren-golf -> share/games/wren-golf), so any prefix works.
set(WREN_APP_ID org.wrengolf.WrenGolf)
set(WREN_ICON_SIZES 16 22 24 32 48 64 128 256)

# The icons: a putt drawn by the game's own operations, written as PNG at each size.
add_executable(wren-icons tools/icons/icons.cpp tools/icons/icon_scene.cpp)
target_link_libraries(wren-icons PRIVATE wren_host)
set(ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(ICON_FILES)
foreach(size ${WREN_ICON_SIZES})
  list(APPEND ICON_FILES "${ICON_DIR}/${size}x${size}/apps/wren-golf.png")
endforeach()
add_custom_command(OUTPUT ${ICON_FILES} COMMAND wren-icons "${ICON_DIR}" ${WREN_ICON_SIZES} DEPENDS wren-icons
                   VERBATIM)
# The manual page and the changelog, compressed as Debian wants them (no name, no time stamp).
set(MAN_GZ "${CMAKE_BINARY_DIR}/packaging/wren-golf.6.gz")
set(CHANGELOG_GZ "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(
  OUTPUT "${MAN_GZ}" "${CHANGELOG_GZ}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
  COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/packaging/wren-golf.6" > "${MAN_GZ}"
  COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/packaging/changelog" > "${CHANGELOG_GZ}"
  DEPENDS packaging/wren-golf.6 packaging/changelog
  VERBATIM)
add_custom_target(wren-install-files ALL DEPENDS ${ICON_FILES} "${MAN_GZ}" "${CHANGELOG_GZ}")

# Installing (and so CPack, which installs through the "preinstall" target) builds nothing itself:
# otherwise it would build "all", the tests and tools included, for a package that holds none of
# them. scripts/package builds what the package holds (wren-golf, wren-install-files) first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS wren-golf DESTINATION games)
# As Debian strips its programs: no compiler notes either (CPack's own stripping keeps them).
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                                      --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/wren-golf\")")
file(GLOB SHIPPED_HOLES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/courses/HOLE*.DAT")
install(FILES ${SHIPPED_HOLES} DESTINATION share/games/wren-golf PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
                                                                           WORLD_READ)
install(FILES packaging/${WREN_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${WREN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY "${ICON_DIR}/" DESTINATION share/icons/hicolor)
install(FILES "${MAN_GZ}" DESTINATION share/man/man6)
install(FILES packaging/copyright "${CHANGELOG_GZ}" DESTINATION share/doc/wren-golf)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wren-golf)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Wren Memorial Miniature Golf developers <maintainers@users.noreply.c-seed-e55bbfef.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "eighteen-hole miniature golf for one to ten players")
# The long description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Wren Memorial Miniature Golf is a faithful recreation of a classic PC mini
golf game for one to ten players at one keyboard: a title screen with its
bouncing ball, eighteen holes of walls, banks and cups on two courses, a
score card after every hole and a hall of fame that lasts between runs.
.
It plays in a window (SDL2) or in a terminal (ncursesw).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Only what is installed above goes into the package (not the tests' build products).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
