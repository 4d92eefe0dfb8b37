# The browser build's stand-in for the system package: the same headers, copied aside.
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${EGGFALL_WEB_HEADERS})
endif()
set(CLI11_FOUND TRUE)
