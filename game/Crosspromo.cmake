# Cross-promotion: the maker's other games shown as interstitials, with its A/B data and the
# promotions it reads. Built and tested; no application lists its ad service yet.
set(_xp ${CMAKE_CURRENT_SOURCE_DIR}/CrosspromoPlugin/Runtime/Scripts)
tobble_library(game_crosspromo
  SOURCES
    ${_xp}/AbTest/CrossPromoAbTestData.cpp
    ${_xp}/AdService/CrossPromoAdvertisingServiceImplementor.cpp
    ${_xp}/AdSources/AdSources.cpp
    ${_xp}/ApiClient/ApiClient.cpp
    ${_xp}/ApiClient/BaseApiClient.cpp
    ${_xp}/ApiClient/CrossPromoSettings.cpp
    ${_xp}/Cache/ContentProvider.cpp
    ${_xp}/Common/CrossPromoCampaign.cpp
    ${_xp}/Common/CrossPromoDebug.cpp
    ${_xp}/Common/CrossPromoTypes.cpp
    ${_xp}/Common/CrossPromoUtils.cpp
    ${_xp}/Data/AdSourcesConfiguration.cpp
    ${_xp}/Service/CrossPromoService.cpp
    ${_xp}/Views/AdVideoPlayer.cpp
    ${_xp}/Views/AdWebView.cpp
    ${_xp}/Views/InGameVideoViewController.cpp
    ${_xp}/Views/InterstitialViewController.cpp
    ${_xp}/Views/ViewController.cpp
  DEPS
    game_abtest
    game_advertising
    game_analytics
    game_http
    game_platform_services
    game_native_bridge
    game_sdk
    engine_async
    engine_base
    engine_render
    engine_scene
    engine_platform
    engine_storage
    engine_ui
    engine_video
)

# The cross-promotion templates (content/Builders/CrossPromo).
tobble_library(game_crosspromo_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/CrossPromo/CrossPromoContent.cpp
  DEPS
    game_crosspromo
    game_ui_kit_content
    engine_ui
    engine_video
    engine_scene
)
