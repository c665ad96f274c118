# The game's services around a bout: build environment, subscription and social services,
# notifications, analytics events and the in-game advertising rules with their A/B records.
set(_gm ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game)
tobble_library(game_meta_services
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/GeneralPlugin/Runtime/Scripts/Utilities/SubscriptionUtilities.cpp
    ${_gm}/BusinessLogic/Descriptions/RouletteConfig.cpp
    ${_gm}/BusinessLogic/Descriptions/RouletteDescriptions/RouletteData.cpp
    ${_gm}/BuildEnvironment/BuildEnvironmentService.cpp
    ${_gm}/GameServices/AbTestServices/AbTestDataService.cpp
    ${_gm}/GameServices/AbTestServices/InGameAdvertisingAbTestData.cpp
    ${_gm}/GameServices/AdvertisingServices/AdvertisingNecessaryGameData.cpp
    ${_gm}/GameServices/AdvertisingServices/CustomAdvertisingManager.cpp
    ${_gm}/GameServices/AnalyticsServices/AnalyticsEventService.cpp
    ${_gm}/GameServices/Notifications/NotificationsService.cpp
    ${_gm}/GameServices/OfferServices/OfferService.cpp
    ${_gm}/GameServices/OfferServices/Predicates/MenuScreenBlockedCouponOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/MenuScreenDailyRewardOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/MainUiOfferPredicateBase.cpp
    ${_gm}/GameServices/OfferServices/Predicates/MainUiTryForFreeWeaponRewardedVideoPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/MenuScreenBloodOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/MenuScreenPremiumOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/OfferPredicateBase.cpp
    ${_gm}/GameServices/OfferServices/Predicates/ResultScreenBloodOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/ResultScreenCouponOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/ResultScreenGetFreeWeaponInstagramPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/ResultScreenGetPercentWeaponPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/ResultScreenSameWeaponOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/ResultScreenSocialOfferPredicate.cpp
    ${_gm}/GameServices/OfferServices/Predicates/ResultScreenSpecialOfferPredicate.cpp
    ${_gm}/GameServices/SubscriptionServices/SocialNetService.cpp
    ${_gm}/GameServices/SubscriptionServices/SubscriptionService.cpp
  DEPS
    game_advertising
    game_analytics
    game_player_data
    game_services_hub
    game_weapons
    game_promo_fetch
    game_configs
    game_sdk_scene
    game_sdk
    game_core
    engine_audio
    engine_scene
    engine_storage
)
# The hub library lists this one among its own dependencies while this one calls the hub: let the
# linker see the pair once more.
set_property(TARGET game_meta_services PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
