# The services of a bout: the character service, the economics, currency, KO and level services,
# the weapon cooldowns, touch-controller choice and percent weapons, the blood switches.
set(_gb ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/GameServices)
tobble_library(game_bout_services
  SOURCES
    ${_gb}/BloodServices/BloodService.cpp
    ${_gb}/CharacterServices/CharacterService.cpp
    ${_gb}/CharacterServices/TobbleAwakeVisualizer.cpp
    ${_gb}/CurrencyServices/CurrencyService.cpp
    ${_gb}/EconomicServices/EconomicsService.cpp
    ${_gb}/KoServices/KoService.cpp
    ${_gb}/LevelServices/LevelService.cpp
    ${_gb}/WeaponServices/PercentWeaponsService.cpp
    ${_gb}/WeaponServices/WeaponCooldownManager.cpp
    ${_gb}/WeaponServices/WeaponTouchService.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Common/Destroyer/CrackSceneObjectDestroyer.cpp
  DEPS
    game_weapons
    game_tobble
    game_destroyers
    game_ui_base
    game_player_data
    game_configs
    game_sound
    game_services_hub
    game_sdk
    game_core
    engine_physics2d
    engine_render
    engine_async
    engine_scene
    engine_storage
    engine_base
)
