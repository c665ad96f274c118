# The developer tools: the capture menu (its controller, widgets, frame and stock panels), the
# older developer menu and its object colour schemes.
set(_dt ${CMAKE_CURRENT_SOURCE_DIR}/UaUtilities/Runtime)
tobble_library(game_devtools
  SOURCES
    ${_dt}/ColorSchemesEditor/ObjectColorScheme.cpp
    ${_dt}/ColorSchemesEditor/Test/ColorSchemeTestMain.cpp
    ${_dt}/Common/ExampleMotion.cpp
    ${_dt}/Scripts/DevCanvas.cpp
    ${_dt}/Scripts/DevMenuWidgets.cpp
    ${_dt}/Scripts/Views/UIColorSchemesWidget.cpp
    ${_dt}/Scripts/Views/UIWidgetViews.cpp
    ${_dt}/V2/ColorScheme/ColorScheme.cpp
    ${_dt}/V2/DevContent.cpp
    ${_dt}/V2/Example/TestDevContent.cpp
    ${_dt}/V2/Frame/TabsWidget.cpp
    ${_dt}/V2/Panels/AbTestWidget.cpp
    ${_dt}/V2/Panels/BuildInfoWidget.cpp
    ${_dt}/V2/V1Bridge.cpp
    ${_dt}/V2/Widgets/CameraUtilities.cpp
    ${_dt}/V2/Widgets/ColorSchemeWidget.cpp
    ${_dt}/V2/Widgets/TransformWidget.cpp
    ${_dt}/V2/Widgets/WidgetViews.cpp
    ${_dt}/V2/Widgets/Widgets.cpp
  DEPS
    game_abtest
    game_platform_services
    game_sdk
    game_core
    game_state
    engine_async
    engine_ui
    engine_render
    engine_input
    engine_scene
    engine_storage
    engine_base
    engine_math
)

# The developer tools' templates (content/Builders/DevTools).
tobble_library(game_devtools_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/DevTools/DevToolsContent.cpp
  DEPS
    game_ui_kit_content
    game_devtools
    engine_ui
    engine_render
    engine_scene
    engine_base
    engine_math
)

# The cheat options of the debug-options console and their manager.
tobble_library(game_cheats
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/Cheats/CheatOptions.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Game/Cheats/DebugManager.cpp
  DEPS
    game_meta_services
    game_slots_services
    game_bout_services
    game_player_data
    game_advertising
    game_ui
    game_services_hub
    game_core
    game_sdk
    engine_platform
    engine_ui
    engine_scene
    engine_base
)
