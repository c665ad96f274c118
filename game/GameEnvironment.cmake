# The arena's bounds read from the camera, and the physics contact relays with the collision
# disablers.
set(_ge ${CMAKE_CURRENT_SOURCE_DIR}/Scripts)
tobble_library(game_environment
  SOURCES
    ${_ge}/Common/Physics2D/Collision2DDisabler.cpp
    ${_ge}/Common/Physics2D/Collision2DEnterSender.cpp
    ${_ge}/Common/Physics2D/Collision2DExitSender.cpp
    ${_ge}/Common/Physics2D/Collision2DStaySender.cpp
    ${_ge}/Common/Physics2D/InternalCollision2DControl.cpp
    ${_ge}/Common/Physics2D/ParticleCollisionSender.cpp
    ${_ge}/Common/Physics2D/ParticleTriggerSender.cpp
    ${_ge}/Common/Physics2D/Trigger2DEnterSender.cpp
    ${_ge}/Common/Physics2D/Trigger2DExitSender.cpp
    ${_ge}/Common/Physics2D/Trigger2DStaySender.cpp
    ${_ge}/Game/Environment/EnvironmentBoundsBase.cpp
    ${_ge}/Game/Environment/SceneBounds.cpp
    ${_ge}/Game/Environment/WorldBounds.cpp
  DEPS
    game_services_hub
    game_sdk
    game_core
    engine_physics2d
    engine_render
    engine_scene
    engine_base
)
