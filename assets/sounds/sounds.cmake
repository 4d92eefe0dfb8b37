# Every sound effect and both music loops are synthesised at build time by our own
# generator (tools/sfxgen) from the recipes compiled into it, as 16-bit WAV in the build tree,
# and encoded to Ogg Vorbis by Debian's oggenc (vorbis-tools) into the assets the game plays.
# A change to the tool or a recipe rebuilds the tool and regenerates the sounds, and nothing
# else does.
file(GLOB EGGFALL_SFXGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sfxgen/*.cpp)
add_executable(eggfall_sfxgen ${EGGFALL_SFXGEN_SOURCES})
target_compile_features(eggfall_sfxgen PRIVATE cxx_std_20)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Keeps generation to a couple of seconds in Debug builds too.
  target_compile_options(eggfall_sfxgen PRIVATE -O2)
endif()

find_program(EGGFALL_OGGENC oggenc)
if(NOT EGGFALL_OGGENC)
  message(FATAL_ERROR "oggenc (Debian's vorbis-tools) is needed to encode the sounds: run tools/bootstrap.sh")
endif()

# Must match the recipe list in tools/sfxgen/recipes.cpp (the sound tests check the files).
set(EGGFALL_SOUND_NAMES
  play_song map_song win_jingle fail_jingle click chicken_run
  look_out lets_go chick_cheep hen_cackle
  sparkle shimmer whoosh hop pop ding strum coin_chip)
set(EGGFALL_SOUND_MUSIC play_song map_song)
# Vorbis quality (oggenc -q) of the two songs and of the effects. The songs are stereo with room
# and air, the effects short and mono; tools/sfxgen/README.md says how these were chosen.
set(EGGFALL_SOUND_QUALITY_MUSIC 0)
set(EGGFALL_SOUND_QUALITY_EFFECT 0)
# The songs keep the air above 15 kHz that the encoder would cut at this quality.
set(EGGFALL_SOUND_LOWPASS_MUSIC 17)

set(EGGFALL_SOUND_WAV_DIR ${CMAKE_BINARY_DIR}/sounds-wav)
set(EGGFALL_SOUND_WAV_DIR ${EGGFALL_SOUND_WAV_DIR} PARENT_SCOPE)
set(_wavs "")
set(_wav_names "")
foreach(_name IN LISTS EGGFALL_SOUND_NAMES)
  list(APPEND _wavs ${EGGFALL_SOUND_WAV_DIR}/${_name}.wav)
  list(APPEND _wav_names ${_name}.wav)
endforeach()

add_custom_command(
  OUTPUT ${_wavs}
  COMMAND eggfall_sfxgen ${EGGFALL_SOUND_WAV_DIR} ${_wav_names}
  DEPENDS eggfall_sfxgen
  COMMENT "Synthesising sounds and music"
  VERBATIM)

# A build tree may still hold sounds the game no longer has (the WAV files from before they
# were compressed, files since renamed): they would be installed and put on the page.
file(GLOB _built_sounds ${EGGFALL_ASSET_DIR}/sounds/*)
foreach(_file IN LISTS _built_sounds)
  get_filename_component(_stem ${_file} NAME_WE)
  get_filename_component(_ext ${_file} EXT)
  if(NOT _ext STREQUAL ".ogg" OR NOT _stem IN_LIST EGGFALL_SOUND_NAMES)
    file(REMOVE ${_file})
  endif()
endforeach()
set(_oggs "")
set(_serial 0)
foreach(_name IN LISTS EGGFALL_SOUND_NAMES)
  math(EXPR _serial "${_serial} + 1")
  set(_ogg ${EGGFALL_ASSET_DIR}/sounds/${_name}.ogg)
  if(_name IN_LIST EGGFALL_SOUND_MUSIC)
    set(_options -q ${EGGFALL_SOUND_QUALITY_MUSIC}
        --advanced-encode-option lowpass_frequency=${EGGFALL_SOUND_LOWPASS_MUSIC})
  else()
    set(_options -q ${EGGFALL_SOUND_QUALITY_EFFECT})
  endif()
  # A fixed stream serial number makes the files the same on every build.
  add_custom_command(
    OUTPUT ${_ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${EGGFALL_ASSET_DIR}/sounds
    COMMAND ${EGGFALL_OGGENC} --quiet ${_options} --serial ${_serial}
            -o ${_ogg} ${EGGFALL_SOUND_WAV_DIR}/${_name}.wav
    DEPENDS ${EGGFALL_SOUND_WAV_DIR}/${_name}.wav
    VERBATIM)
  list(APPEND _oggs ${_ogg})
endforeach()
add_custom_target(eggfall_sounds DEPENDS ${_oggs})
add_dependencies(eggfall_assets eggfall_sounds)
