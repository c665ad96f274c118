# The arena service with the arena component, and the camera controller and shakes.
set(_ga ${CMAKE_CURRENT_SOURCE_DIR}/Scripts)
tobble_library(game_arenas
  SOURCES
    ${_ga}/Common/Camera/CameraController.cpp
    ${_ga}/Common/Camera/CameraShake.cpp
    ${_ga}/Game/Arenas/Arena.cpp
    ${_ga}/Game/Arenas/ArenaBatcher.cpp
    ${_ga}/Game/Arenas/ArenaTypes.cpp
    ${_ga}/Game/Arenas/ArenasDataContainer.cpp
    ${_ga}/Game/GameServices/ArenasServices/ArenasService.cpp
    ${PROJECT_SOURCE_DIR}/content/Builders/Arenas/ArenaContent.cpp
  DEPS
    game_tobble
    game_weapons
    game_services_hub
    game_sound
    game_environment
    engine_render
    engine_scene
)
