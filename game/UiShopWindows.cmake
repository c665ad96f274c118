# The shop's windows beside the menu: the lucky-ticket and menu roulettes with their reward
# animations, the coin and gem mini banks and the settings popup, and their templates.
set(_sw ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui)
tobble_library(game_ui_shop_windows
  SOURCES
    ${_sw}/Popups/MiniBank/MiniBankPopup.cpp
    ${_sw}/Popups/Settings/SettingsPopup.cpp
    ${_sw}/Screens/Roulette/CurrencyRouletteReward.cpp
    ${_sw}/Screens/Roulette/MenuRouletteScreen.cpp
    ${_sw}/Screens/Roulette/RouletteCell.cpp
    ${_sw}/Screens/Roulette/RouletteItem.cpp
    ${_sw}/Screens/Roulette/RouletteReward.cpp
    ${_sw}/Screens/Roulette/RouletteScreen.cpp
    ${_sw}/Screens/Roulette/WeaponRouletteReward.cpp
  DEPS
    game_ui_popups
    game_ui
    game_weapons
    game_bout_services
    game_meta_services
    game_advertising
    game_purchases
    game_services_hub
    game_player_data
    game_sound
    game_core
    game_core_scene
    game_configs
    game_sdk
    game_ui_base
    engine_async_ui
    engine_ui
    engine_scene
    engine_async
    engine_base
    engine_math
    engine_platform
    engine_render
    engine_storage
)

# Their templates and class registrations (content/Builders/ShopWindows).
tobble_library(game_ui_shop_windows_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/ShopWindows/ShopWindowsContent.cpp
  DEPS
    game_ui_kit_content
    game_ui_shop_windows
    game_ui
    engine_ui
    engine_scene
    engine_base
    engine_storage
)
