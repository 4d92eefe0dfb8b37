# The browser build's stand-in for the system package: the same headers, copied aside.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${EGGFALL_WEB_HEADERS})
endif()
set(nlohmann_json_FOUND TRUE)
