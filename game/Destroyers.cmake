# The scene-object destroyers that need nothing above the scene services: the base, the common
# destroyer (delay, out of the arena, named collider, knock-out) and the bullet destroyers. The
# character's marks and the bout services both use them; the crack destroyer fires weapon launchers
# and stays with the bout services.
set(_gd ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Common/Destroyer)
tobble_library(game_destroyers
  SOURCES
    ${_gd}/BaseSceneObjectDestroyer.cpp
    ${_gd}/CommonSceneObjectDestroyer.cpp
    ${_gd}/WeaponBulletDestroyer.cpp
  DEPS
    game_services_hub
    game_environment
    game_sdk_scene
    game_sdk
    game_core
    engine_async
    engine_physics2d
    engine_scene
    engine_base
)
