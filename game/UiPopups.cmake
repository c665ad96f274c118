# The popup family over the window framework: the loader, social links, rate-us, start-up warning,
# weapon reward and offer popups, the KO ticket, the shared UI components, and their templates.
set(_up ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui)
tobble_library(game_ui_popups
  SOURCES
    ${_up}/Components/OpenUrlButton.cpp
    ${_up}/Popups/LoaderPopup.cpp
    ${_up}/Popups/OfferPopups/BloodOfferPopup.cpp
    ${_up}/Popups/OfferPopups/GetFreeWeaponInstagramPopup.cpp
    ${_up}/Popups/OfferPopups/GetFreeWeaponRewardedVideoPopup.cpp
    ${_up}/Popups/OfferPopups/NoAdsOfferPopup.cpp
    ${_up}/Popups/OfferPopups/NoInternetPopup.cpp
    ${_up}/Popups/OfferPopups/OfferPopup.cpp
    ${_up}/Popups/OfferPopups/OfferStore.cpp
    ${_up}/Popups/OfferPopups/OfferWeapons.cpp
    ${_up}/Popups/OfferPopups/PackOfferPopup.cpp
    ${_up}/Popups/OfferPopups/PromoUnitSource.cpp
    ${_up}/Popups/OfferPopups/SocialSubscriptionPopup.cpp
    ${_up}/Popups/OfferPopups/SpecialOfferPopup.cpp
    ${_up}/Popups/RateUsPopup.cpp
    ${_up}/Popups/SocialsPopup.cpp
    ${_up}/Popups/TicketReward/KoTicketReward.cpp
    ${_up}/Popups/UiPopupServices.cpp
    ${_up}/Popups/UiPopupsRegistration.cpp
    ${_up}/Popups/WeaponRewardGettingPopup/WeaponRewardGettingPopup.cpp
    ${_up}/Screens/WarningScreen/WarningPopup.cpp
    ${_up}/UiManager/Provisional/ProvisionalTicketKoPopup.cpp
  DEPS
    game_ui
    game_purchases
    game_arenas
    game_services_hub
    game_player_data
    game_configs
    game_sound
    game_core
    engine_async_ui
    engine_anim
    engine_ui
    engine_scene
)

# The popups' templates (content/Builders/Popups).
tobble_library(game_ui_popups_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Popups/PopupsContent.cpp
  DEPS
    game_ui_popups
    game_ui_content
    game_ui
    engine_anim
    engine_ui
    engine_scene
)
