# The analytics pipeline: the manager and its caches, the processor and the common events, with the
# analytics and attribution back-ends over the platform's vendor SDKs.
set(_an ${CMAKE_CURRENT_SOURCE_DIR}/AnalyticsPlugin/Runtime/Scripts)
set(_fb ${CMAKE_CURRENT_SOURCE_DIR}/FirebasePlugin/Runtime/Scripts)
set(_ad ${CMAKE_CURRENT_SOURCE_DIR}/AdjustPlugin/Runtime/Scripts)
tobble_library(game_analytics
  SOURCES
    ${_an}/AnalyticsManager.cpp
    ${_an}/AnalyticsProcessor.cpp
    ${_an}/AnalyticsServiceClasses.cpp
    ${_an}/Cache/AnalyticsCacheJson.cpp
    ${_an}/Events/CommonEvents.cpp
    ${_an}/Events/CommonGameAnalyticsTracker.cpp
    ${_an}/Events/PlaytimeTimer.cpp
    ${_fb}/AdRevenue/AdRevenueTracker.cpp
    ${_fb}/FirebaseAnalyticsServiceImplementor.cpp
    ${_fb}/FirebaseManager.cpp
    ${_fb}/Modules/FirebaseAnalyticsImplementation.cpp
    ${_fb}/Modules/FirebaseCrashlyticsImplementation.cpp
    ${_fb}/Modules/FirebaseInitializationImplementation.cpp
    ${_fb}/Modules/FirebaseInstallationsImplementation.cpp
    ${_fb}/ZkFirebaseSettings.cpp
    ${_ad}/AdjustAnalyticsServiceImplementor.cpp
    ${_ad}/PurchaseAnalyticsImplementor.cpp
    ${_ad}/ZkAdjustManager.cpp
    ${_ad}/ZkAdjustSettings.cpp
  DEPS
    game_platform_services
    game_native_bridge
    game_sdk
    engine_base
    engine_platform
    engine_scene
    engine_storage
)
