# Touch input: the multitouch service with the touch-handler base, the draggable items and the
# drag joint they pull with.
set(_gi ${CMAKE_CURRENT_SOURCE_DIR}/Scripts)
tobble_library(game_input
  SOURCES
    ${_gi}/Common/Touch/MultitouchInputService.cpp
    ${_gi}/Common/Touch/TouchHandler.cpp
    ${_gi}/Game/GameInput/CommonDraggableItem.cpp
    ${_gi}/Game/GameInput/NonPhysicsDraggableItem.cpp
    ${_gi}/Game/Weapons/TobbleManipulation/PhysDragJoint.cpp
  DEPS
    game_environment
    game_services_hub
    game_sdk
    game_core
    engine_input
    engine_physics2d
    engine_render
    engine_scene
    engine_ui
    engine_base
)
