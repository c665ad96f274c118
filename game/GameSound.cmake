# Sound playback through the game's mixer: the sound manager, its mixer controllers and the small
# sound components.
set(_gs ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Common/Sound)
tobble_library(game_sound
  SOURCES
    ${_gs}/AudioMixerGroupRestore.cpp
    ${_gs}/CommonSoundRandomAudioClip.cpp
    ${_gs}/InterfaceSounds.cpp
    ${_gs}/MixerController.cpp
    ${_gs}/SoundManager.cpp
  DEPS
    game_services_hub
    game_sdk_scene
    game_sdk
    game_core
    engine_async
    engine_audio
    engine_scene
    engine_storage
    engine_base
)
