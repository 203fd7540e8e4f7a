# `cmake --install` and the .deb (CPack): the binary, the desktop entry, the hicolor icons
# (painted at build time) and the AppStream metainfo, where a Linux desktop looks for them.
# Included from the top-level CMakeLists.txt for the native build.
include(GNUInstallDirs)
set(CORRIDORS_APP_ID com.corridors.maze)
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS corridors RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/${CORRIDORS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging_dir}/${CORRIDORS_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${CORRIDORS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CORRIDORS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CORRIDORS_HICOLOR_SIZES 32 48 64 128 256 512)
set(icon_args)
foreach(size IN LISTS CORRIDORS_HICOLOR_SIZES)
  list(APPEND icon_args ${size} any ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${CORRIDORS_APP_ID}.png)
endforeach()
corridors_icon_set(corridors_desktop_icons ${icon_args})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The .deb: `cpack` in the build folder writes packages/corridors_VERSION_ARCH.deb.
# Its Depends come from dpkg-shlibdeps over the libraries the binary links, plus the ones it
# opens at run time (SDL for the window, OpenAL for its sound, libcurl for downloads), which
# shlibdeps cannot see: SDL_OpenURL came with SDL 2.0.14, the string protocol lists with
# libcurl 7.85. GL is opened by SDL at run time, so a driver is only recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corridors)
set(CPACK_PACKAGE_VENDOR "Corridors Games")
set(CPACK_PACKAGE_CONTACT "Corridors Games <games@corridors-game.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calm 3D maze game")
set(CPACK_PACKAGE_DESCRIPTION "Sixty built-in mazes in three difficulties; one swipe slides the character along a corridor to the next junction. The mouse acts as a finger.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corridors-game.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.14), libopenal1, libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libegl1, libgl1-mesa-dri")
include(CPack)
