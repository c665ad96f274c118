# Library pieces the game never calls: the bridge to the platform's game service (sign-in, cloud
# saves, achievements, leaderboards) and the older notification facade with its custom view.
set(_gsb ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime)
tobble_library(game_service_bridge
  SOURCES
    ${_gsb}/Obsolete/Notification/ZkNotificationManager.cpp
    ${_gsb}/Scripts/Abstraction/GooglePlayGameServices/NativeRecords.cpp
    ${_gsb}/Scripts/GooglePlayGameServices/GpgsManager.cpp
    ${_gsb}/Scripts/GooglePlayGameServices/LocalUserGpgs.cpp
    ${_gsb}/Scripts/GooglePlayGameServices/SavedGamesGpgs.cpp
    ${_gsb}/Scripts/GooglePlayGameServices/SocialGpgs.cpp
  DEPS
    game_native_bridge
    game_sdk
    game_state
    engine_base
    engine_platform
    engine_storage
)
