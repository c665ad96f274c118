# PROVISIONAL: the UI service and windows of the first playable bout (content/Builders/ProvisionalUi),
# until the window framework and the popup family land.
tobble_library(game_provisional_ui
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/ProvisionalUi/ProvisionalKoPopup.cpp
    ${PROJECT_SOURCE_DIR}/content/Builders/ProvisionalUi/ProvisionalUi.cpp
    ${PROJECT_SOURCE_DIR}/content/Builders/ProvisionalUi/ProvisionalUiService.cpp
    ${PROJECT_SOURCE_DIR}/content/Builders/ProvisionalUi/ProvisionalWindow.cpp
  DEPS
    game_services_hub
    game_sdk
    game_core
    engine_platform_ui
    engine_ui
    engine_scene
)
