# The A/B test service and its manifest client.
set(_ab ${CMAKE_CURRENT_SOURCE_DIR}/AbTestPlugin/Runtime)
tobble_library(game_abtest
  SOURCES
    ${_ab}/ApiClient/V2/AbTestDataModel.cpp
    ${_ab}/ApiClient/V2/AbTestManifest.cpp
    ${_ab}/ApiClient/V2/AbTestManifestModel.cpp
    ${_ab}/ApiClient/V2/ApiClient.cpp
    ${_ab}/ApiClient/V2/ManifestJson.cpp
    ${_ab}/ApiClient/V2/RemoteConfigModel.cpp
    ${_ab}/ApiClient/V2/TestApiClient.cpp
    ${_ab}/ApiClient/V2/WebApiClient.cpp
    ${_ab}/SamplingService/SamplingService.cpp
    ${_ab}/Service/AbTestDataBinding.cpp
    ${_ab}/Service/AbTestDataReader.cpp
    ${_ab}/Service/AbTestService.cpp
    ${_ab}/Service/AbTestServiceClasses.cpp
    ${_ab}/Service/AbTestServiceData.cpp
    ${_ab}/Service/AbTestServiceUtils.cpp
    ${_ab}/Service/RequiredAbDataStorage.cpp
  DEPS
    game_sdk_settings
    game_http
    game_native_bridge
    game_sdk
    engine_async
    engine_base
    engine_storage
)

# The example content of the A/B service: a scene component that starts it for a demo project.
set(_ab_demo ${CMAKE_CURRENT_SOURCE_DIR}/AbTestPlugin/Demo)
tobble_library(game_abtest_demo
  SOURCES
    ${_ab_demo}/AnalyticsService.cpp
    ${_ab_demo}/V2/DemoController.cpp
    ${_ab_demo}/V2/GameTestData.cpp
  DEPS
    game_abtest
    game_sdk
    engine_scene
)

# The A/B service's base address (for example "https://<host>/v2"), supplied at deploy.
set(TOBBLE_ABTEST_ENDPOINT "" CACHE STRING "Base address of the A/B test service")
set_source_files_properties(${_ab}/ApiClient/V2/AbTestServiceSettings.cpp
  PROPERTIES COMPILE_DEFINITIONS "TOBBLE_ABTEST_ENDPOINT=\"${TOBBLE_ABTEST_ENDPOINT}\"")
