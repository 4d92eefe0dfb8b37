# Every sound effect and both music loops are synthesised at build time by our own
# generator (tools/sfxgen) from the recipes compiled into it, so a change to the tool or a
# recipe rebuilds the tool and regenerates the sounds, and nothing else does.
file(GLOB EGGFALL_SFXGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sfxgen/*.cpp)
add_executable(eggfall_sfxgen ${EGGFALL_SFXGEN_SOURCES})
target_compile_features(eggfall_sfxgen PRIVATE cxx_std_20)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Keeps generation to a couple of seconds in Debug builds too.
  target_compile_options(eggfall_sfxgen PRIVATE -O2)
endif()

# Must match the recipe list in tools/sfxgen/recipes.cpp (the sound tests check the files).
set(EGGFALL_SOUND_FILES
  play_song.wav map_song.wav win_jingle.wav fail_jingle.wav click.wav chicken_run.wav
  look_out.wav lets_go.wav chick_cheep.wav hen_cackle.wav
  sparkle.wav shimmer.wav whoosh.wav hop.wav pop.wav ding.wav strum.wav coin_chip.wav)
set(_sound_outputs "")
foreach(_file IN LISTS EGGFALL_SOUND_FILES)
  list(APPEND _sound_outputs ${EGGFALL_ASSET_DIR}/sounds/${_file})
endforeach()

add_custom_command(
  OUTPUT ${_sound_outputs}
  COMMAND eggfall_sfxgen ${EGGFALL_ASSET_DIR}/sounds ${EGGFALL_SOUND_FILES}
  DEPENDS eggfall_sfxgen
  COMMENT "Synthesising sounds and music"
  VERBATIM)
add_custom_target(eggfall_sounds DEPENDS ${_sound_outputs})
add_dependencies(eggfall_assets eggfall_sounds)
