# Downloadable content: the bundle manifest (docs/bundles.md).
set(_ab ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/AssetBundlesCode)
tobble_library(game_asset_bundles
  SOURCES
    ${_ab}/BundleDetails.cpp
    ${_ab}/Manifest.cpp
  DEPS
    game_sdk
    engine_bundles
    engine_storage
    engine_base
)
