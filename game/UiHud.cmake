# The in-game HUD over the window framework: the HUD screen, the favourites bar, the bank pins, the
# offers column, the tutorial hints, the health bar and the screen blood overlay, and their templates.
set(_uh ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui)
tobble_library(game_ui_hud
  SOURCES
    ${_uh}/HealthBar/ColoredProgressBar.cpp
    ${_uh}/HealthBar/HealthBar.cpp
    ${_uh}/HealthBar/HealthBarWidget.cpp
    ${_uh}/HealthBar/KOResultIcon.cpp
    ${_uh}/Popups/Effects/BloodEffectPopup.cpp
    ${_uh}/Screens/Main/FavoriteWeaponItem.cpp
    ${_uh}/Screens/Main/FavoriteWeaponsPanel.cpp
    ${_uh}/Screens/Main/MainUi.cpp
    ${_uh}/Screens/Main/Offers/MainUiOffersPanel.cpp
    ${_uh}/Screens/Main/Offers/SlotsRouletteOffer.cpp
    ${_uh}/Screens/Main/Offers/TryForFreeOffer.cpp
    ${_uh}/Screens/Main/TrashBinView.cpp
    ${_uh}/Tutorial/WeaponTutorialHint.cpp
    ${_uh}/Tutorial/WeaponTutorialHintsController.cpp
    ${_uh}/UiNotificationPins/BankNotificationPin.cpp
  DEPS
    game_ui_popups
    game_ui
    game_bout_services
    game_weapons
    game_tobble
    game_services_hub
    game_player_data
    game_configs
    game_core
    engine_async_ui
    engine_async
    engine_ui
    engine_scene
)

# The HUD's templates and the registration of its window classes (content/Builders/Hud).
tobble_library(game_ui_hud_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Hud/HudContent.cpp
  DEPS
    game_ui_kit_content
    game_ui_hud
    game_ui
    engine_ui
    engine_scene
)
