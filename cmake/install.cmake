# Installing the desktop game and packaging it for Debian.
#
#   cmake --install BUILD --prefix P     P/bin/eggfall, P/lib/eggfall/eggfall-sdl.so,
#                                        P/share/eggfall/{sprites,sounds,fonts,icons},
#                                        the desktop entry, the icons, the AppStream metadata and
#                                        the manual page (P/share/man/man6/eggfall.6.gz)
#   cmake --install BUILD --prefix /usr  Debian's layout for games: /usr/games/eggfall,
#                                        /usr/lib/games/eggfall/eggfall-sdl.so,
#                                        /usr/share/games/eggfall/..., the fonts as relative links
#                                        to fonts-dejavu-core, and /usr/share/doc/eggfall{,-data}/
#                                        with the copyright file and the changelog
#   (cd BUILD && cpack -G DEB)           eggfall_<version>_<arch>.deb (component "game": the
#                                        binary, the desktop files, the manual page) and
#                                        eggfall-data_<version>_all.deb (component "data": the
#                                        pictures, sounds and fonts), installing into /usr
#
# The binary looks for its assets in ../share/eggfall, then ../share/games/eggfall, beside its
# own folder first (see app/options.cpp), so an installed tree can be moved as a whole.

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

# ---- The manual page and the package's documents -----------------------------------------
set(EGGFALL_MANPAGE ${CMAKE_BINARY_DIR}/packaging/eggfall.6)
configure_file(${CMAKE_SOURCE_DIR}/packaging/eggfall.6.in ${EGGFALL_MANPAGE} @ONLY)
# Compressed without a name or a time stamp, so that the same sources give the same files.
set(_docs "")
foreach(_doc ${EGGFALL_MANPAGE} ${CMAKE_SOURCE_DIR}/packaging/changelog)
  get_filename_component(_name ${_doc} NAME)
  set(_gz ${CMAKE_BINARY_DIR}/packaging/${_name}.gz)
  add_custom_command(
    OUTPUT ${_gz}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${_doc} ${_gz}
    DEPENDS ${_doc}
    VERBATIM)
  list(APPEND _docs ${_gz})
endforeach()
add_custom_target(eggfall_docs DEPENDS ${_docs})
# Built with the game, as the icons are, so that any build of it can be installed.
add_dependencies(eggfall_assets eggfall_docs)

# ---- Install rules ------------------------------------------------------------------------
# Two components, one for each Debian package: "game" (the binary and what the desktop needs
# to show and start it) and "data" (what the binary reads: the same on every architecture).
# A plain `cmake --install` installs both.
#
# The layout is chosen when installing, by the prefix: into /usr, Debian's for games (games/,
# share/games/eggfall, the documents in share/doc); anywhere else bin/ and share/eggfall, a
# tree that stands on its own. The destinations below are read from these variables then.
foreach(_component game data)
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(EGGFALL_DEBIAN_LAYOUT ON)
      set(EGGFALL_BIN_DIR games)
      set(EGGFALL_LIB_DIR lib/games/eggfall)
      set(EGGFALL_DATA_DIR share/games/eggfall)
    else()
      set(EGGFALL_DEBIAN_LAYOUT OFF)
      set(EGGFALL_BIN_DIR bin)
      set(EGGFALL_LIB_DIR lib/eggfall)
      set(EGGFALL_DATA_DIR share/eggfall)
    endif()
  " COMPONENT ${_component})
endforeach()
install(TARGETS eggfall RUNTIME DESTINATION "\${EGGFALL_BIN_DIR}" COMPONENT game)
# The SDL backend's module, which the binary loads from ../lib/eggfall beside its bin/ (or
# ../lib/games/eggfall beside games/, where Debian keeps a game's own libraries, out of the
# linker's search path) when a window or a screenshot needs it. The package's dependency scan
# reads the module's libraries as it reads the binary's.
install(TARGETS eggfall_sdl_module LIBRARY DESTINATION "\${EGGFALL_LIB_DIR}" COMPONENT game)
# A stripped binary and module (the package's, or `cmake --install --strip`) also lose the
# compilers' version notes, as Debian's own packages do (dh_strip).
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${EGGFALL_BIN_DIR}/eggfall\"
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${EGGFALL_LIB_DIR}/eggfall-sdl.so\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
" COMPONENT game)
# Only the asset folders the game reads: the asset folder is also the assets/ subproject's
# build folder. A new kind of asset folder is added here (and to holds_assets if it is needed).
install(DIRECTORY ${EGGFALL_ASSET_DIR}/sprites ${EGGFALL_ASSET_DIR}/sounds ${EGGFALL_ASSET_DIR}/icons
        DESTINATION "\${EGGFALL_DATA_DIR}" COMPONENT data)
# Fonts: installed into /usr (the Debian package, or by hand) they are relative links to the
# system's font package, as Debian wants, so its updates reach the game; anywhere else they
# are copied and the tree stands on its own.
install(CODE "
  set(_fonts \"${EGGFALL_FONT_BOLD};${EGGFALL_FONT_REGULAR}\")
  set(_dest \"\${CMAKE_INSTALL_PREFIX}/\${EGGFALL_DATA_DIR}/fonts\")
  foreach(_font IN LISTS _fonts)
    get_filename_component(_name \"\${_font}\" NAME)
    if(EGGFALL_DEBIAN_LAYOUT)
      file(RELATIVE_PATH _target \"\${_dest}\" \"\${_font}\")
      message(STATUS \"Linking: \$ENV{DESTDIR}\${_dest}/\${_name} -> \${_target}\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${_dest}\")
      file(REMOVE \"\$ENV{DESTDIR}\${_dest}/\${_name}\")
      file(CREATE_LINK \"\${_target}\" \"\$ENV{DESTDIR}\${_dest}/\${_name}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${_dest}/\${_name}\")
    else()
      # file(INSTALL) puts DESTDIR in front by itself and records the file.
      file(INSTALL \"\${_font}\" DESTINATION \"\${_dest}\")
    endif()
  endforeach()
" COMPONENT data)
install(FILES ${EGGFALL_DESKTOP_FILE} DESTINATION share/applications COMPONENT game)
install(FILES ${EGGFALL_METAINFO_FILE} DESTINATION share/metainfo COMPONENT game)
foreach(_size IN LISTS EGGFALL_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/${EGGFALL_APP_ID}.png
          DESTINATION share/icons/hicolor/${_size}x${_size}/apps COMPONENT game)
endforeach()
install(FILES ${EGGFALL_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${EGGFALL_APP_ID}.svg COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/eggfall.6.gz DESTINATION share/man/man6 COMPONENT game)
# Each Debian package carries the copyright file and the changelog in its own folder.
foreach(_component game data)
  set(_package eggfall)
  if(_component STREQUAL data)
    set(_package eggfall-data)
  endif()
  install(CODE "
    if(EGGFALL_DEBIAN_LAYOUT)
      file(INSTALL \"${CMAKE_SOURCE_DIR}/packaging/copyright\"
                   \"${CMAKE_BINARY_DIR}/packaging/changelog.gz\"
           DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/doc/${_package}\"
           PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
  " COMPONENT ${_component})
endforeach()

# ---- The Debian packages -------------------------------------------------------------------
# eggfall (this architecture) and eggfall-data (architecture "all"), as Debian packages games:
# the game depends on its data of exactly its own version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eggfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${EGGFALL_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Each description's first line is its summary; wrapped as Debian wants its long descriptions
# (CPack indents each line).
set(CPACK_DEBIAN_GAME_PACKAGE_NAME eggfall)
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "arcade game: catch the eggs four hens lay
Four hens sit on four sloping shelves and lay eggs that roll toward the
middle. Move the basket between the four shelf ends and catch the eggs
before they break on the ground. 510 levels on 17 map pages, special eggs,
lives, coins and a save file that keeps your progress.")
# The libraries the binary and its SDL module link (the four SDL2 ones, the C and C++ runtimes)
# come from dpkg-shlibdeps with the versions this build needs.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "eggfall-data (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME eggfall-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION
  "arcade game: catch the eggs four hens lay (data)
The pictures, sounds and music of Eggfall, an arcade game where four hens
lay eggs that roll down four sloping shelves, to be caught in a basket
before they break. The fonts are those of fonts-dejavu-core.")
# The fonts it links to.
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
