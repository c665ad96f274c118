# Advertising: the ad manager with its controllers, placements, pacing and analytics tracker, the
# ad-format contract, and the mediation back-end over the platform's mediation SDK.
set(_adv ${CMAKE_CURRENT_SOURCE_DIR}/AdvertisingPlugin/Runtime/Scripts)
set(_max ${CMAKE_CURRENT_SOURCE_DIR}/MaxPlugin/Runtime/Scripts)
tobble_library(game_advertising
  SOURCES
    ${_adv}/AbTest/AdsRewardedVideoPlacementsController.cpp
    ${_adv}/AdvertisingManager.cpp
    ${_adv}/Analytics/AdAnalyticsTracker.cpp
    ${_adv}/BaseAdvertisingManager.cpp
    ${_adv}/Controllers/BannerController.cpp
    ${_adv}/Controllers/CrossPromoController.cpp
    ${_adv}/Info/AdsNecessaryInfoServiceImplementation.cpp
    ${_adv}/Editor/AdvertisingEditorCanvas.cpp
    ${_adv}/Editor/AdvertisingEditorSettings.cpp
    ${_adv}/Editor/BannerView.cpp
    ${_adv}/Editor/CustomBannerSettings.cpp
    ${_adv}/Editor/EditorAdvertisingServiceImplementor.cpp
    ${_adv}/Editor/SimpleTimer.cpp
    ${_adv}/Pacing/InactivityTimer.cpp
    ${_adv}/Placements/AdAvailabilityParametersLib.cpp
    ${_adv}/Placements/AdPlacementBuilder.cpp
    ${_adv}/Placements/AdPlacementSpec.cpp
    ${_adv}/Placements/AdPlacementsController.cpp
    ${_max}/MaxAdvertisingServiceImplementor.cpp
    ${_max}/MaxBannerModuleImplementor.cpp
    ${_max}/MaxInterstitialModuleImplementor.cpp
    ${_max}/MaxRewardedAdModuleImplementor.cpp
    ${_max}/MaxUtils.cpp
    ${_max}/Privacy/ConsentReceiverRegistry.cpp
    ${_max}/Privacy/MaxPrivacyService.cpp
    ${_max}/Tracking/AtTrackingManager.cpp
    ${_max}/ZkMaxManager.cpp
    ${_max}/ZkMaxSettings.cpp
  DEPS
    game_analytics
    game_native_bridge
    game_sdk
    engine_base
    engine_input
    engine_scene
    engine_ui
    engine_render
    engine_storage
)
