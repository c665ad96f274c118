# SDK runtime periphery: target settings and versions, asset links and paths, the CSV dialect,
# member access by registered name, Bezier curves, equation solvers and small value types.
set(_sdkp ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime)
tobble_library(game_sdk_periphery
  SOURCES
    ${_sdkp}/Scripts/HelperClasses/Asset/AssetLink.cpp
    ${_sdkp}/Scripts/HelperClasses/Asset/AssetPaths.cpp
    ${_sdkp}/Scripts/HelperClasses/Asset/AssetQueue.cpp
    ${_sdkp}/Scripts/HelperClasses/Asset/AssetResource.cpp
    ${_sdkp}/Scripts/HelperClasses/Asset/AssetSlots.cpp
    ${_sdkp}/Scripts/HelperClasses/Asset/AssetStreaming.cpp
    ${_sdkp}/Scripts/HelperClasses/Asset/GUIDMapper.cpp
    ${_sdkp}/Scripts/HelperClasses/Asset/ResourceKind.cpp
    ${_sdkp}/Scripts/HelperClasses/Bezier.cpp
    ${_sdkp}/Scripts/HelperClasses/Reflection/MemberInfo.cpp
    ${_sdkp}/Scripts/HelperClasses/Reflection/ReflectionHelper.cpp
    ${_sdkp}/Scripts/Utilities/CSVReader.cpp
    ${_sdkp}/Scripts/Utilities/ExtendedVersion.cpp
    ${_sdkp}/Scripts/Utilities/PathUtils.cpp
    ${_sdkp}/Scripts/Utilities/TargetSettings.cpp
  DEPS
    game_sdk
    engine_base
    engine_scene
    engine_storage
    engine_net
    engine_async
)
