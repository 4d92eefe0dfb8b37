# The browser build: the game, the web backend and the page, written to EGGFALL_WEB_OUT
# (index.html, eggfall.js, eggfall.wasm, the built assets, the manifest, the icons and the
# offline worker). Configured by tools/build-web.sh with emcmake.
set(EGGFALL_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build's page is written")
set(_web ${CMAKE_SOURCE_DIR}/platform/web)

# The sound generator runs at build time under node like any other program of this build; it
# writes its files straight to the disk.
target_link_options(eggfall_sfxgen PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1)

file(GLOB EGGFALL_WEB_SOURCES CONFIGURE_DEPENDS ${_web}/*.cpp)
add_executable(eggfall_web ${EGGFALL_WEB_SOURCES})
target_link_libraries(eggfall_web PRIVATE eggfall_app eggfall_game)
set_target_properties(eggfall_web PROPERTIES
  OUTPUT_NAME eggfall SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${EGGFALL_WEB_OUT})
target_link_options(eggfall_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
)

# The page's own Ogg Vorbis decoder, for browsers that cannot decode the sounds themselves: a
# module of its own that the page fetches only when it needs it.
add_executable(eggfall_vorbis_module ${_web}/decoder/ogg_decoder.cpp)
target_link_libraries(eggfall_vorbis_module PRIVATE eggfall_vorbis)
set_target_properties(eggfall_vorbis_module PROPERTIES
  OUTPUT_NAME eggfall_vorbis SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${EGGFALL_WEB_OUT})
target_link_options(eggfall_vorbis_module PRIVATE
  -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=EggfallVorbis -sALLOW_MEMORY_GROWTH=1
  -sFILESYSTEM=0 -sEXPORTED_FUNCTIONS=_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
)

# The page around the script, the same built assets the desktop reads (only the font the page
# draws with), and the game's icon for the home screen.
# Laid out on every build: copying a few megabytes is quicker than missing a sheet that a new
# sprite added.
add_custom_target(eggfall_web_page
  COMMAND ${CMAKE_COMMAND} -E make_directory ${EGGFALL_WEB_OUT}/assets/fonts ${EGGFALL_WEB_OUT}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${EGGFALL_ASSET_DIR}/sprites ${EGGFALL_WEB_OUT}/assets/sprites
  # Laid anew, so a sound the game no longer has is not left on the page.
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${EGGFALL_WEB_OUT}/assets/sounds
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${EGGFALL_ASSET_DIR}/sounds ${EGGFALL_WEB_OUT}/assets/sounds
  COMMAND ${CMAKE_COMMAND} -E copy ${EGGFALL_ASSET_DIR}/fonts/DejaVuSans-Bold.ttf ${EGGFALL_WEB_OUT}/assets/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${_web}/page/index.html ${_web}/page/eggfall_page.js
          ${_web}/page/eggfall_audio.js ${_web}/page/eggfall.css ${_web}/page/manifest.webmanifest
          ${EGGFALL_WEB_OUT}/
  COMMAND ${RSVG_CONVERT} -w 192 -h 192 -o ${EGGFALL_WEB_OUT}/icons/icon-192.png ${CMAKE_SOURCE_DIR}/assets/icons/eggfall.svg
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 -o ${EGGFALL_WEB_OUT}/icons/icon-512.png ${CMAKE_SOURCE_DIR}/assets/icons/eggfall.svg
  COMMENT "Laying out the page and its assets"
  VERBATIM)
add_dependencies(eggfall_web_page eggfall_assets)

# The offline worker knows every file of this build by name and caches them under a name made
# from their contents, so a new build replaces the old cache as a whole.
add_custom_target(eggfall_web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${EGGFALL_WEB_OUT} -DBUILD_TREE=${CMAKE_BINARY_DIR} -DTEMPLATE=${_web}/page/sw.js.in
          -P ${_web}/cmake/write_file_list.cmake
  DEPENDS ${_web}/page/sw.js.in ${_web}/cmake/write_file_list.cmake
  COMMENT "Listing the page's files for the offline worker"
  VERBATIM)
add_dependencies(eggfall_web_site eggfall_web eggfall_web_page eggfall_vorbis_module)

# The command-line program means nothing in a page.
set_target_properties(eggfall PROPERTIES EXCLUDE_FROM_ALL TRUE)
