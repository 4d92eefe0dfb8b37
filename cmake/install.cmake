# Installing the desktop game and packaging it for Debian.
#
#   cmake --install BUILD --prefix P     P/bin/eggfall, P/lib/eggfall/eggfall-sdl.so,
#                                        P/share/eggfall/{sprites,sounds,fonts,icons},
#                                        the desktop entry, the icons and the AppStream metadata
#   (cd BUILD && cpack -G DEB)           eggfall_<version>_<arch>.deb, installing into /usr
#
# The binary looks for its assets in ../share/eggfall beside its bin/ folder first (see
# app/options.cpp), so an installed tree can be moved as a whole.

# The version the binary prints, the window shows and the package and metadata carry.
target_compile_definitions(eggfall_app PRIVATE EGGFALL_VERSION="${PROJECT_VERSION}")

# Installing and packaging are for the desktop game in a window.
if(NOT EGGFALL_SDL OR EMSCRIPTEN)
  return()
endif()

# The reverse-domain id that names the desktop entry, the icon and the AppStream metadata, and
# the date of this version's release as the metadata states it.
set(EGGFALL_APP_ID "org.eggfall.eggfall")
set(EGGFALL_RELEASE_DATE "2026-12-23")
set(EGGFALL_PACKAGE_CONTACT "Eggfall developers <eggfall@example.org>" CACHE STRING
  "Maintainer field of the Debian package")

# ---- The icon, from the SVG the art tools write, at every size desktops ask for -----------
set(EGGFALL_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icons/eggfall.svg)
set(EGGFALL_ICON_SIZES 48 64 128 256 512)
set(EGGFALL_WINDOW_ICON_SIZE 128)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(_icon_outputs "")
foreach(_size IN LISTS EGGFALL_ICON_SIZES)
  set(_png ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/${EGGFALL_APP_ID}.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}
    COMMAND ${RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${EGGFALL_ICON_SVG}
    DEPENDS ${EGGFALL_ICON_SVG}
    VERBATIM)
  list(APPEND _icon_outputs ${_png})
endforeach()
# The window's own icon travels with the other assets.
set(_window_icon ${EGGFALL_ASSET_DIR}/icons/eggfall.png)
add_custom_command(
  OUTPUT ${_window_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${EGGFALL_ASSET_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy
          ${CMAKE_BINARY_DIR}/icons/${EGGFALL_WINDOW_ICON_SIZE}x${EGGFALL_WINDOW_ICON_SIZE}/${EGGFALL_APP_ID}.png
          ${_window_icon}
  DEPENDS ${CMAKE_BINARY_DIR}/icons/${EGGFALL_WINDOW_ICON_SIZE}x${EGGFALL_WINDOW_ICON_SIZE}/${EGGFALL_APP_ID}.png
  VERBATIM)
add_custom_target(eggfall_icons DEPENDS ${_icon_outputs} ${_window_icon})
add_dependencies(eggfall_assets eggfall_icons)

# ---- The desktop entry and the metadata, with the id and the version filled in -----------
set(EGGFALL_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${EGGFALL_APP_ID}.desktop)
set(EGGFALL_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${EGGFALL_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/eggfall.desktop.in ${EGGFALL_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/eggfall.metainfo.xml.in ${EGGFALL_METAINFO_FILE} @ONLY)

# ---- Install rules ------------------------------------------------------------------------
# Fixed bin/ and share/: the binary finds its assets at ../share/eggfall, so the two must not
# drift apart.
install(TARGETS eggfall RUNTIME DESTINATION bin)
# The SDL backend's module, which the binary loads from ../lib/eggfall beside its own folder
# when a window or a screenshot needs it. The package's dependency scan reads the module's
# libraries as it reads the binary's.
install(TARGETS eggfall_sdl_module LIBRARY DESTINATION lib/eggfall)
# Only the asset folders the game reads: the asset folder is also the assets/ subproject's
# build folder. A new kind of asset folder is added here (and to holds_assets if it is needed).
install(DIRECTORY ${EGGFALL_ASSET_DIR}/sprites ${EGGFALL_ASSET_DIR}/sounds ${EGGFALL_ASSET_DIR}/icons
        DESTINATION share/eggfall)
# Fonts: installed into /usr (the Debian package, or by hand) they are links to the system's
# font package, as Debian wants, so its updates reach the game; anywhere else they are copied
# and the tree stands on its own.
install(CODE "
  set(_fonts \"${EGGFALL_FONT_BOLD};${EGGFALL_FONT_REGULAR}\")
  set(_dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/eggfall/fonts\")
  file(MAKE_DIRECTORY \"\${_dest}\")
  foreach(_font IN LISTS _fonts)
    get_filename_component(_name \"\${_font}\" NAME)
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      message(STATUS \"Linking: \${_dest}/\${_name} -> \${_font}\")
      file(REMOVE \"\${_dest}/\${_name}\")
      file(CREATE_LINK \"\${_font}\" \"\${_dest}/\${_name}\" SYMBOLIC)
    else()
      file(INSTALL \"\${_font}\" DESTINATION \"\${_dest}\")
    endif()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_dest}/\${_name}\")
  endforeach()
")
install(FILES ${EGGFALL_DESKTOP_FILE} DESTINATION share/applications)
install(FILES ${EGGFALL_METAINFO_FILE} DESTINATION share/metainfo)
foreach(_size IN LISTS EGGFALL_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/${EGGFALL_APP_ID}.png
          DESTINATION share/icons/hicolor/${_size}x${_size}/apps)
endforeach()
install(FILES ${EGGFALL_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${EGGFALL_APP_ID}.svg)

# ---- The Debian package ---------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eggfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${EGGFALL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: catch the eggs four hens lay")
# Wrapped as Debian wants its long descriptions; CPack indents each line.
set(CPACK_PACKAGE_DESCRIPTION
  "Four hens sit on four sloping shelves and lay eggs that roll toward the
middle. Move the basket between the four shelf ends and catch the eggs
before they break on the ground. 510 levels on 17 map pages, special eggs,
lives, coins and a save file that keeps your progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary and its SDL module link (the four SDL2 ones, the C and C++ runtimes)
# come from dpkg-shlibdeps with the versions this build needs; the fonts it opens are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
