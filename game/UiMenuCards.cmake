# The menu's cards: the card base every strip card derives from, the weapon cards by route, the
# bank cards, the offer cards and the daily-gift day cards.
set(_mc ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Screens/Menu/Cards)
tobble_library(game_ui_menu_cards
  SOURCES
    ${_mc}/AnimatedCard.cpp
    ${_mc}/BankCurrencyCard.cpp
    ${_mc}/BloodOfferCard.cpp
    ${_mc}/CardServices.cpp
    ${_mc}/CouponDailyRewardOfferCard.cpp
    ${_mc}/CouponOfferCard.cpp
    ${_mc}/CurrencyDailyRewardOfferCard.cpp
    ${_mc}/DailyRewardOfferBoxCard.cpp
    ${_mc}/DailyRewardOfferCard.cpp
    ${_mc}/LimitedTimeOfferCard.cpp
    ${_mc}/PackOfferCard.cpp
    ${_mc}/PremiumOfferCard.cpp
    ${_mc}/SpecialOfferCard.cpp
    ${_mc}/WeaponCardBase.cpp
    ${_mc}/WeaponCardFragment.cpp
    ${_mc}/WeaponCardInviteFriend.cpp
    ${_mc}/WeaponCardMap.cpp
    ${_mc}/WeaponCardPremium.cpp
    ${_mc}/WeaponCardSingleRewardedVideo.cpp
    ${_mc}/WeaponCardSlots.cpp
    ${_mc}/WeaponCardSoftCoin.cpp
    ${_mc}/WeaponCardTryNow.cpp
    ${_mc}/WeaponCardWatchAd.cpp
    ${_mc}/WeaponDailyRewardCard.cpp
    ${_mc}/WeaponDailyRewardOfferCard.cpp
  DEPS
    game_ui_shop_windows
    game_ui_popups
    game_ui
    game_services_hub
    game_player_data
    game_configs
    game_core_scene
    game_core
    engine_anim
    engine_ui
    engine_render
    engine_scene
)

# The cards' templates (content/Builders/Menu/MenuCardsContent), built into the menu's templates.
tobble_library(game_ui_menu_cards_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Menu/MenuCardsContent.cpp
  DEPS
    game_ui_kit_content
    game_ui_menu_cards
    game_ui
    engine_anim
    engine_ui
    engine_render
    engine_scene
)
