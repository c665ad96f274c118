# The slot-machine screen: its three panels (machine, grand prix, bank), the reels, the lever, the
# spins counter, the coin emitter, the collection cards and the shop items, and its template.
set(_us ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Ui/Screens/SlotsRoulette)
tobble_library(game_ui_slots
  SOURCES
    ${_us}/BankContent.cpp
    ${_us}/CardsCollection.cpp
    ${_us}/CoinsEmitter.cpp
    ${_us}/CollectionCard.cpp
    ${_us}/GrandPrixContent.cpp
    ${_us}/Lever.cpp
    ${_us}/Reel.cpp
    ${_us}/SlotMachine.cpp
    ${_us}/SlotsMachineContent.cpp
    ${_us}/SlotsRouletteContent.cpp
    ${_us}/SlotsRouletteScreen.cpp
    ${_us}/SlotsShopItem.cpp
    ${_us}/SpinsCounter.cpp
  DEPS
    game_ui_popups
    game_ui
    game_slots_services
    game_advertising
    game_services_hub
    game_player_data
    game_sound
    game_core
    game_core_scene
    game_meta_services
    game_configs
    game_sdk
    game_ui_base
    engine_async_ui
    engine_anim
    engine_ui
    engine_scene
    engine_async
    engine_base
    engine_math
    engine_storage
)

# The slot-machine screen's template (content/Builders/Slots).
tobble_library(game_ui_slots_content
  SOURCES
    ${PROJECT_SOURCE_DIR}/content/Builders/Slots/SlotsContent.cpp
  DEPS
    game_ui_kit_content
    game_ui_slots
    game_ui
    engine_anim
    engine_ui
    engine_scene
    engine_base
    engine_storage
)
