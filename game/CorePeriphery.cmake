# Small utilities of the game scripts and the spline math: folder clean-up, screen and ordinal
# helpers, cubic segments and smooth paths.
tobble_library(game_core_periphery
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Common/Spline/BezierUtils.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Common/Spline/Spline.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Common/Spline/VectorUtils.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Utils/AssetsUtils.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Utils/ScreenUtils.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/Utils/StringUtils.cpp
  DEPS
    engine_math
    engine_storage
    engine_render
)
