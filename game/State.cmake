# The registry of the game's process-wide state: every class-wide state registers how it is
# forgotten, and one call forgets the whole game (tests, between tests). Below every game library.
tobble_library(game_state
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Basement/State/GameState.cpp
)
