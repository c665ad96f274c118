# Sources of the core half of engine_base (delegates, events, errors, types, threads, random, logging).
set(BASE_CORE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/Exceptions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Log.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Random.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RandomGenerator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Thread.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Type.cpp
)
