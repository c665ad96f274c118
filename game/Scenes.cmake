# The view of the game scene and its launch flow.
tobble_library(game_scenes
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/Scenes/GameSceneView.cpp
  DEPS
    game_ui_popups
    game_purchases
    game_arenas
    game_services_hub
    game_player_data
    game_weapons
    game_meta_services
    game_sdk
    game_core
    engine_scene
    engine_base
)
