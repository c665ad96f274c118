# The slot-machine spin service and the purchases service with its rewards.
set(_gp ${CMAKE_CURRENT_SOURCE_DIR}/Scripts)
tobble_library(game_slots_services
  SOURCES
    ${_gp}/Game/GameServices/SlotsRouletteServices/SlotsRouletteService.cpp
  DEPS
    game_player_data
    game_services_hub
    game_sdk
    game_core
    engine_base
)
tobble_library(game_purchases
  SOURCES
    ${_gp}/Purchases/PurchasesService.cpp
    ${_gp}/Game/BusinessLogic/Descriptions/PurchasesConfig.cpp
  DEPS
    game_meta_services
    game_bout_services
    game_player_data
    game_services_hub
    game_sdk
    game_core
    engine_platform
    engine_scene
    engine_base
)
