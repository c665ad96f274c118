# The window base alone: what services and their tests that only open or fake windows link.
tobble_library(game_ui_base
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/UiManager/EffectGuiBehaviour.cpp
  DEPS
    game_core_scene
    game_core
    engine_base
)

# The window framework: the window base, the screen and popup managers and their factories, the UI
# service, transitions, the coin counter and the animated button (and the provisional windows the
# HUD, subscription and result issues replace).
tobble_library(game_ui
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/GameServices/UiServices/UiService.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Components/AnimatedButton.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Components/CoinCounter.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Transitions/BearTransitionScreen.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Transitions/PopupEffectBehaviour.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Transitions/WhiteBackTransitionScreen.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/UiManager/PopupMap.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/UiManager/ScreenMap.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/UiManager/UiCanvases.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/UiManager/UiPopupManager.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/UiManager/UiScreenManager.cpp
  DEPS
    game_ui_base
    game_services_hub
    game_core_scene
    game_sdk
    game_core
    engine_async
    engine_ui
    engine_render
    engine_scene
    engine_base
    engine_math
    engine_storage
)

# The pieces the UI template builders share (content/Builders/Common/UiKit).
tobble_library(game_ui_kit_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Common/UiKit.cpp
  DEPS
    game_ui
    engine_ui
    engine_scene
    engine_storage
)

# The window framework's templates (transitions, provisional windows) and its registrations.
tobble_library(game_ui_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Ui/UiContent.cpp
  DEPS
    game_ui
    engine_platform_ui
    engine_ui
    engine_scene
    engine_base
    engine_render
)
