# Settings records the application registers for the SDK modules before its services start.
tobble_library(game_sdk_settings
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/AnalyticsPlugin/Runtime/Scripts/InAppPurchase/PurchaseAnalyticsParametersImplementor.cpp
  DEPS
    game_sdk
    engine_base
)

# The game's service hub, scene records, the Updater registry, the acceleration service and the
# environment settings: what every game service and scene component reaches.
tobble_library(game_services_hub
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Common/UpdaterSystem/Updater.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/BuildEnvironment/EnvironmentSettings.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/GameServices/AccelerationServices/AccelerationService.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/GameServices/GameServicesHub.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/GameServices/SceneServices/SceneService.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/Scenes/SceneBaseView.cpp
  DEPS
    game_sdk
    game_core
    engine_input
    engine_render
    engine_scene
    engine_storage
    engine_ui
    engine_base
)

# The application start, the loop driver, the scene bootstrap and the loading screen.
tobble_library(game_initial
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Initial/AppStart.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Initial/Bootstrapper.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Initial/GameLoop.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Initial/GameServiceClasses.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Screens/LoadingScreen/LoadingScreen.cpp
  DEPS
    game_services_hub
    game_meta_services
    game_bout_services
    game_purchases
    game_weapons
    game_input
    game_arenas
    game_abtest
    game_analytics
    game_sdk_settings
    game_configs
    game_sound
    game_core_scene
    game_sdk
    game_native_bridge
    game_promo_fetch
    game_core
    game_advertising
    game_player_data
    game_slots_services
    game_bundle_configs
    engine_scene
    engine_ui
    engine_base
    engine_render
    engine_storage
)

# The scenes "Game" and "Base" and the templates the start-up needs, registered by one call.
tobble_library(game_startup_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Startup/StartupContent.cpp
  DEPS
    game_initial
    game_scenes
    game_weapons
    game_services_hub
    engine_render
    engine_ui
    engine_base
    engine_scene
)
