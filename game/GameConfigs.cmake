# Game configuration records (weapons, character, arenas, notifications, the records of later
# subsystems) and the configs service that hands them out: below every other service.
set(_gc ${CMAKE_CURRENT_SOURCE_DIR}/Scripts)
tobble_library(game_configs
  SOURCES
    ${_gc}/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterHealthConfig.cpp
    ${_gc}/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverGroundConfig.cpp
    ${_gc}/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverLeftWallConfig.cpp
    ${_gc}/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRightWallConfig.cpp
    ${_gc}/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRoofConfig.cpp
    ${_gc}/Game/BusinessLogic/Descriptions/OffersConfigsContainer.cpp
    ${_gc}/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.cpp
    ${_gc}/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.cpp
    ${_gc}/Game/GameServices/ConfigServices/ConfigsService.cpp
  DEPS
    game_environment
    engine_base
    engine_math
    engine_scene
    engine_storage
)

# The templates of these services and of the pooled sound objects.
tobble_library(game_services_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Services/ServicesContent.cpp
  DEPS
    game_configs
    engine_audio
    engine_base
    engine_scene
)
