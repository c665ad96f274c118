# The shop menu: the menu screen, its tabs (the card strips) and the category card, over the menu's
# cards.
set(_um ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Screens/Menu)
tobble_library(game_ui_menu
  SOURCES
    ${_um}/MenuScreen.cpp
    ${_um}/Tabs/AnimatedTab.cpp
    ${_um}/Tabs/BankHardCurrencyTab.cpp
    ${_um}/Tabs/BankSoftCurrencyTab.cpp
    ${_um}/Tabs/BankTab.cpp
    ${_um}/Tabs/DailyRewardCards.cpp
    ${_um}/Tabs/DailyRewardTab.cpp
    ${_um}/Tabs/FillBankStrip.cpp
    ${_um}/Tabs/MenuOfferCards.cpp
    ${_um}/Tabs/TabServices.cpp
    ${_um}/Tabs/WeaponCategoriesTab.cpp
    ${_um}/Tabs/WeaponCategoryCard.cpp
    ${_um}/Tabs/WeaponsTab.cpp
  DEPS
    game_ui_menu_cards
    game_ui_hud
    game_ui
    game_weapons
    game_meta_services
    game_services_hub
    game_player_data
    game_core
    game_core_scene
    game_configs
    game_sdk
    game_sound
    game_ui_base
    engine_async
    engine_anim
    engine_ui
    engine_scene
    engine_base
    engine_math
    engine_storage
)

# The menu's template and the category card's, and the registration of the menu screen
# (content/Builders/Menu/MenuContent).
tobble_library(game_ui_menu_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Menu/MenuContent.cpp
  DEPS
    game_ui_kit_content
    game_ui_menu
    game_ui_menu_cards_content
    game_ui
    engine_anim
    engine_ui
    engine_scene
    engine_base
    engine_storage
)
