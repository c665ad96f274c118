# Downloadable content: the bundle manifest, the bundle downloader and the asset-bundle service
# (docs/bundles.md). Nothing in the game starts it.
set(_ab ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/AssetBundlesCode)
set(_abs ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/GameServices/AssetBundleServices)
tobble_library(game_asset_bundles
  SOURCES
    ${_ab}/AssetBundleDownloader.cpp
    ${_ab}/AssetBundleDownloaderComponent.cpp
    ${_ab}/AssetBundleLink.cpp
    ${_ab}/BundleDetails.cpp
    ${_ab}/Manifest.cpp
    ${_abs}/AssetBundlesService.cpp
    ${_abs}/AssetBundlesServiceData.cpp
  DEPS
    game_services_hub
    game_state
    game_sdk
    engine_bundles
    engine_async
    engine_scene
    engine_net
    engine_storage
    engine_base
)

# The character and arena configs delivered in bundles: queued at start-up, called by nothing.
tobble_library(game_bundle_configs
  SOURCES
    ${_abs}/BundleConfigServices.cpp
  DEPS
    game_asset_bundles
    game_configs
    game_services_hub
    engine_async
)
