# Settings the browser build needs before the rest of the build looks for its libraries.
# Emscripten's toolchain roots every search in its own system folder, and the header-only
# libraries live in /usr/include, which must not be put on em++'s include path (it would pull
# in the host's C library). So their headers are copied into a folder of their own, and small
# package files stand in for the system's.
set(EGGFALL_SDL OFF CACHE BOOL "Build the SDL2 desktop backend" FORCE)
set(EGGFALL_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(EGGFALL_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

set(EGGFALL_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
foreach(_header nlohmann CLI SimpleIni.h stb)
  if(NOT EXISTS /usr/include/${_header})
    message(FATAL_ERROR "/usr/include/${_header} is missing: run tools/bootstrap.sh")
  endif()
  file(COPY /usr/include/${_header} DESTINATION ${EGGFALL_WEB_HEADERS})
endforeach()
include_directories(SYSTEM ${EGGFALL_WEB_HEADERS})
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/packages CACHE PATH "" FORCE)
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/packages CACHE PATH "" FORCE)

# Fonts and programs come from the host, outside emscripten's system folder.
set(EGGFALL_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "")
set(EGGFALL_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "")

# The game catches the exceptions of its JSON parser, which em++ only supports when asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
