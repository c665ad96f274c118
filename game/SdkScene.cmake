# SDK runtime, scene side: object pools (current and older), callback cache and poolable
# reference, the debug overlay gesture, the shared routine host and the engine-type extensions.
set(_ss ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Scripts)
tobble_library(game_sdk_scene
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPool.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Obsolete/Pool/ObjectPoolHelper.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Obsolete/Pool/PoolManager.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Obsolete/Pool/PoolableObjectInfo.cpp
    ${_ss}/Debug/CustomGUI.cpp
    ${_ss}/HelperClasses/Extensions/AsyncOperationExtension.cpp
    ${_ss}/HelperClasses/Extensions/ColorExtension.cpp
    ${_ss}/HelperClasses/Extensions/EngineObjectExtension.cpp
    ${_ss}/HelperClasses/Extensions/SceneObjectExtension.cpp
    ${_ss}/HelperClasses/Extensions/StringExtension.cpp
    ${_ss}/HelperClasses/Extensions/TimeSpanExtension.cpp
    ${_ss}/HelperClasses/Extensions/TransformExtension.cpp
    ${_ss}/HelperClasses/Pool/Pool.cpp
    ${_ss}/HelperClasses/Pool/PoolManager.cpp
    ${_ss}/HelperClasses/Pool/PoolUnit.cpp
    ${_ss}/HelperClasses/Pool/UnitGroup.cpp
  DEPS
    game_sdk
    engine_async
    engine_input
    engine_math
    engine_render
    engine_scene
    engine_ui
    engine_base
)
