# The receivers of the arena's damageable items (crackable item, fuel tank, land mine) and their
# templates; the crackable one cracks through the bout services' crack destroyer.
set(_wr ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/DamageReceiver/WeaponDamageReceivers)
tobble_library(game_weapon_damage_receivers
  SOURCES
    ${_wr}/CrackableItemDamageReceiver.cpp
    ${_wr}/FuelTankDamageReceiver.cpp
    ${_wr}/LandMineReceiver.cpp
    ${PROJECT_SOURCE_DIR}/content/Builders/Damage/DamageReceiversContent.cpp
  DEPS
    game_bout_services
    game_tobble
    game_services_hub
    game_core
    game_configs
    game_sdk
    engine_physics2d
    engine_render
    engine_scene
    engine_storage
    engine_base
    engine_math
)
