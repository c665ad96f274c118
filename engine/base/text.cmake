# Sources of the text half of engine_base (formatting, number text, dates and times, ids, encodings).
set(BASE_TEXT_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/Base64.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DateTime.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Format.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Guid.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Hash.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/NumberText.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Rounding.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Stopwatch.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TimeSpan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Version.cpp
)
