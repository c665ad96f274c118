# The ragdoll character: its root, skeleton and parts, the physical helpers, the puppet and muscles,
# and the data components of the character template.
set(_tm ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/TobbleModule)
tobble_library(game_tobble
  SOURCES
    ${_tm}/Components/GravityHelper.cpp
    ${_tm}/Components/TobbleDataComponent.cpp
    ${_tm}/Components/TobbleDraggablePart.cpp
    ${_tm}/Components/TobblePartAngleLimiter.cpp
    ${_tm}/Components/TobbleReturnTorque.cpp
    ${_tm}/Components/TobbleRopeRender.cpp
    ${_tm}/Configs/CharacterBodyPartPhysicsConfig.cpp
    ${_tm}/Configs/WeightedAnimation.cpp
    ${_tm}/FSM/TobbleFsm.cpp
    ${_tm}/Parts/TobbleHelper.cpp
    ${_tm}/Parts/TobblePartNode.cpp
    ${_tm}/Parts/TobbleSkeleton.cpp
    ${_tm}/Parts/TobbleSkeletonPart.cpp
    ${_tm}/TobbleController/Tobble.cpp
    ${_tm}/TobbleController/TobbleAdditionalGravity.cpp
    ${_tm}/TobbleController/TobbleAnimationUtils.cpp
    ${_tm}/TobbleController/TobbleMuscle.cpp
    ${_tm}/TobbleController/TobbleMuscleController.cpp
    ${_tm}/TobbleController/TobbleMuscleGroups.cpp
    ${_tm}/TobbleController/TobblePartDamageController.cpp
    ${_tm}/TobbleController/TobblePuppet.cpp
  DEPS
    game_configs
    game_core
    game_core_periphery
    game_core_scene
    game_environment
    game_services_hub
    game_sound
    engine_anim
    engine_async
    engine_async_physics2d
    engine_audio
    engine_physics2d
    engine_render
    engine_scene
)

# The character template.
tobble_library(game_tobble_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Character/CharacterContent.cpp
  DEPS
    game_tobble
    game_core_scene
    engine_anim
    engine_audio
    engine_physics2d
    engine_render
    engine_scene
    engine_storage
)
