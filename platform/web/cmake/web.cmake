# The browser build: the game with the web backend, and its page, written to EGGFALL_WEB_OUT
# (index.html, the game's script and wasm, the pictures in three densities, the sounds, the
# font cut to the game's texts, the manifest, the icons and the offline worker). Configured by
# tools/build-web.sh with emcmake. Everything but the page's fixed addresses (index.html,
# sw.js, the manifest and its icons) is named after its contents, and what a host compresses
# is compressed here too, so a plain static host can serve the folder as it is.
set(EGGFALL_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build's page is written")
set(_web ${CMAKE_SOURCE_DIR}/platform/web)
# What the build makes before the page is laid out from it.
set(_stage ${CMAKE_BINARY_DIR}/web-stage)

find_program(EGGFALL_NODE node REQUIRED)
find_program(EGGFALL_CWEBP cwebp)
find_program(EGGFALL_PNGQUANT pngquant)
find_program(EGGFALL_PYFTSUBSET pyftsubset)
foreach(_tool CWEBP PNGQUANT PYFTSUBSET)
  if(NOT EGGFALL_${_tool})
    message(FATAL_ERROR "the browser build needs webp, pngquant and fonttools: run tools/bootstrap.sh --web")
  endif()
endforeach()

# The sound generator runs at build time under node like any other program of this build; it
# writes its files straight to the disk.
target_link_options(eggfall_sfxgen PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1)

file(GLOB EGGFALL_WEB_SOURCES CONFIGURE_DEPENDS ${_web}/*.cpp)
add_executable(eggfall_web ${EGGFALL_WEB_SOURCES})
target_link_libraries(eggfall_web PRIVATE eggfall_app eggfall_game)
set_target_properties(eggfall_web PROPERTIES
  OUTPUT_NAME eggfall SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${_stage})
target_link_options(eggfall_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
)

# The page's own Ogg Vorbis decoder, for browsers that cannot decode the sounds themselves: a
# module of its own that the page fetches only when it needs it (at fixed addresses, which
# eggfall_audio.js and the module itself ask for by name).
add_executable(eggfall_vorbis_module ${_web}/decoder/ogg_decoder.cpp)
target_link_libraries(eggfall_vorbis_module PRIVATE eggfall_vorbis)
set_target_properties(eggfall_vorbis_module PROPERTIES
  OUTPUT_NAME eggfall_vorbis SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${_stage})
target_link_options(eggfall_vorbis_module PRIVATE
  -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=EggfallVorbis -sALLOW_MEMORY_GROWTH=1
  -sFILESYSTEM=0 -sEXPORTED_FUNCTIONS=_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
)

# The pictures a new player's first screen draws, from the game itself: the page fetches
# them with the game and the rest after its first frame.
# (It takes the two files of app/ it needs, not app/ whole, whose web entry point has a main.)
add_executable(eggfall_first_screen ${CMAKE_SOURCE_DIR}/tools/web/first_screen.cpp
               ${CMAKE_SOURCE_DIR}/app/game_session.cpp ${CMAKE_SOURCE_DIR}/app/wiring.cpp)
target_link_libraries(eggfall_first_screen PRIVATE eggfall_game)
target_link_options(eggfall_first_screen PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1)
add_custom_command(
  OUTPUT ${_stage}/first-screen.txt
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/first-screen-save
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage} ${CMAKE_BINARY_DIR}/first-screen-save
  COMMAND eggfall_first_screen ${_stage}/first-screen.txt ${CMAKE_BINARY_DIR}/first-screen-save
  DEPENDS eggfall_first_screen
  COMMENT "Listing the pictures of the first screen"
  VERBATIM)

# Every sheet as WebP in each density it is built in (sprites/K/NAME.webp), from the PNGs the
# desktop uses; the page takes the density nearest the screen's.
set(_webp "")
foreach(_entry IN LISTS EGGFALL_SHEET_TABLE)
  string(REPLACE ":" ";" _parts "${_entry}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _kinds)
  list(GET _parts 2 _big)
  string(REPLACE "," ";" _kinds "${_kinds}")
  foreach(_k IN LISTS _kinds)
    if(_k EQUAL 1)
      set(_png ${EGGFALL_ASSET_DIR}/sprites/${_name}.png)
    else()
      set(_png ${EGGFALL_ASSET_DIR}/sprites/${_name}@${_k}x.png)
    endif()
    set(_out ${_stage}/sprites/${_k}/${_name}.webp)
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}/sprites/${_k}
      COMMAND ${CMAKE_COMMAND} -DIN=${_png} -DOUT=${_out} -DLOSSY=${_big}
              -DCWEBP=${EGGFALL_CWEBP} -DPNGQUANT=${EGGFALL_PNGQUANT} -P ${_web}/cmake/web_sheet.cmake
      DEPENDS ${_png} ${_web}/cmake/web_sheet.cmake
      VERBATIM)
    list(APPEND _webp ${_out})
  endforeach()
endforeach()
# The sheets of this build, for the page's layout (a renamed or removed sprite's old pictures
# may still lie in the stage).
set(_names "")
foreach(_entry IN LISTS EGGFALL_SHEET_TABLE)
  string(REGEX REPLACE ":.*" "" _name "${_entry}")
  string(APPEND _names "${_name}\n")
endforeach()
file(CONFIGURE OUTPUT ${_stage}/sheets.txt CONTENT "${_names}")
# Likewise the sounds; the songs (WebAudio::is_music's) come after the first frame.
if(NOT EGGFALL_SONG_LIST)
  set(EGGFALL_SONG_LIST play_song map_song)
endif()
string(REPLACE ";" "\n" _names "${EGGFALL_SOUND_NAME_LIST}")
file(CONFIGURE OUTPUT ${_stage}/sounds.txt CONTENT "${_names}\n")
string(REPLACE ";" "," _songs "${EGGFALL_SONG_LIST}")
add_custom_target(eggfall_web_sheets DEPENDS ${_webp})
add_dependencies(eggfall_web_sheets eggfall_sprites)

# The font cut to the characters of the game's texts (every string literal of the code that
# draws), as WOFF2.
file(GLOB EGGFALL_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.[ch]pp ${CMAKE_SOURCE_DIR}/data/*.[ch]pp ${CMAKE_SOURCE_DIR}/ui/*.[ch]pp
  ${CMAKE_SOURCE_DIR}/meta/*.[ch]pp ${CMAKE_SOURCE_DIR}/play/*.[ch]pp
  ${CMAKE_SOURCE_DIR}/items/*.[ch]pp ${CMAKE_SOURCE_DIR}/ads/*.[ch]pp ${_web}/*.[ch]pp)
add_custom_command(
  OUTPUT ${_stage}/glyphs.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}
  COMMAND ${EGGFALL_NODE} ${_web}/cmake/glyphs.mjs ${_stage}/glyphs.txt ${EGGFALL_TEXT_SOURCES}
  DEPENDS ${EGGFALL_TEXT_SOURCES} ${_web}/cmake/glyphs.mjs
  COMMENT "Listing the characters of the game's texts"
  VERBATIM)
add_custom_command(
  OUTPUT ${_stage}/fonts/gui.woff2
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}/fonts
  COMMAND ${EGGFALL_PYFTSUBSET} ${EGGFALL_FONT_BOLD} --text-file=${_stage}/glyphs.txt --flavor=woff2
          --output-file=${_stage}/fonts/gui.woff2
  DEPENDS ${_stage}/glyphs.txt ${EGGFALL_FONT_BOLD}
  COMMENT "Cutting the font to the game's texts"
  VERBATIM)

# The icons: the game's own for browsers, and a full-bleed one with its picture inside the
# middle circle for launchers that cut icons to their own shape.
set(_icons "")
foreach(_size 192 512)
  foreach(_kind "" "-maskable")
    set(_svg ${CMAKE_SOURCE_DIR}/assets/icons/eggfall${_kind}.svg)
    set(_out ${_stage}/icons/icon${_kind}-${_size}.png)
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}/icons
      COMMAND ${CMAKE_COMMAND} -DSVG=${_svg} -DOUT=${_out} -DSIZE=${_size} -DRSVG_CONVERT=${RSVG_CONVERT}
              -DPNGQUANT=${EGGFALL_PNGQUANT} -P ${_web}/cmake/web_icon.cmake
      DEPENDS ${_svg} ${_web}/cmake/web_icon.cmake
      VERBATIM)
    list(APPEND _icons ${_out})
  endforeach()
endforeach()

add_custom_target(eggfall_web_parts
  DEPENDS ${_stage}/first-screen.txt ${_stage}/fonts/gui.woff2 ${_icons})
add_dependencies(eggfall_web_parts eggfall_web eggfall_vorbis_module eggfall_web_sheets eggfall_sounds)

# The page itself, laid out from the parts on every build (it is quick: only new files are
# compressed): hashed names, compressed copies, index.html with the table of the files and
# the offline worker with the same table.
add_custom_target(eggfall_web_site ALL
  COMMAND ${EGGFALL_NODE} ${_web}/cmake/lay_out_site.mjs
          --stage ${_stage} --page ${_web}/page --sounds ${EGGFALL_ASSET_DIR}/sounds
          --songs "${_songs}" --out ${EGGFALL_WEB_OUT} --build-tree ${CMAKE_BINARY_DIR}
  COMMENT "Laying out the page"
  VERBATIM)
add_dependencies(eggfall_web_site eggfall_web_parts)

# The command-line program means nothing in a page.
set_target_properties(eggfall PROPERTIES EXCLUDE_FROM_ALL TRUE)
